#!/usr/bin/env bash
# Makes this machine run 32-bit x86 programs (32-bit Wine among them) where
# its kernel refuses them: installs Debian's user-mode emulator, qemu-i386,
# in a version that reserves address space as Wine asks (bookworm's 7.2 does
# not; bookworm-backports has 10), and registers it with the kernel's
# binfmt_misc for 32-bit x86 programs. Does nothing where the kernel runs
# them already (natively or through an emulator registered before).
#
# Before each change it says in one line what it changes and how to undo it;
# it changes nothing it does not own (a package source configured by someone
# else is used as it is, another registration is left in place, ours taking
# precedence as the newest); and when a later step fails it undoes what it
# did, or says what it cannot (an upgrade whose older versions no package
# source offers any more). Needs root, or sudo; the registration lasts until
# the machine restarts.
#
# The places it changes can be moved for its tests: QUILLMERE_APT_DIR (/etc/apt),
# QUILLMERE_BINFMT_DIR (/proc/sys/fs/binfmt_misc), QUILLMERE_OS_RELEASE
# (/etc/os-release), QUILLMERE_QEMU_I386 (/usr/bin/qemu-i386) and
# QUILLMERE_CAN_RUN_32BIT (tools/can-run-32bit.sh).
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0 (no arguments)" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
apt_dir="${QUILLMERE_APT_DIR:-/etc/apt}"
binfmt="${QUILLMERE_BINFMT_DIR:-/proc/sys/fs/binfmt_misc}"
os_release="${QUILLMERE_OS_RELEASE:-/etc/os-release}"
emulator="${QUILLMERE_QEMU_I386:-/usr/bin/qemu-i386}"
can_run="${QUILLMERE_CAN_RUN_32BIT:-$here/can-run-32bit.sh}"
# What is ours: the registration's name, and the source file with its mark.
registration=quillmere-i386
source_file="$apt_dir/sources.list.d/quillmere-bookworm-backports.sources"
source_mark="# Written by Quillmere's tools/enable-32bit.sh; remove this file to undo."

say() { echo "enable-32bit: $*"; }

# Only the kernel decides whether anything is needed: Wine and the compilers
# are tools/install-deps.sh's to install.
status=0
"$can_run" --kernel || status=$?
case $status in
0) exit 0 ;;
1) ;;
*) echo "enable-32bit: cannot tell whether this kernel runs 32-bit programs; nothing was changed." >&2; exit 1 ;;
esac

# What this run changed, undone newest first when a later step fails; and
# what it changed that cannot be undone, said again then.
undo=()
kept=()
undo_all() {
    local i
    for ((i = ${#undo[@]} - 1; i >= 0; i--)); do
        say "undoing: ${undo[i]}"
        eval "${undo[i]}" || echo "enable-32bit: that undo failed; it is left to be done by hand." >&2
    done
    for i in "${kept[@]}"; do
        echo "enable-32bit: not undone: $i" >&2
    done
}
fail() {
    echo "enable-32bit: $*; 32-bit programs stay unrunnable here." >&2
    undo_all
    exit 1
}
trap 'fail "interrupted"' INT TERM

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || fail "setting up the emulator needs root or sudo"
    sudo_cmd=(sudo)
fi
as_root() { "${sudo_cmd[@]}" "$@"; }

# Whether a package source offers this version of a package (what is only
# installed, in dpkg's status, is offered by none).
offered() {  # offered PACKAGE VERSION
    apt-cache madison "$1" 2>/dev/null |
        awk -F'|' -v version="$2" '{ gsub(/ /, "", $2) } $2 == version { found = 1 } END { exit !found }'
}
joined() {  # joined ITEM...: the items with commas between them
    local text
    printf -v text '%s, ' "$@"
    echo "${text%, }"
}

# The line that registers an entry again as binfmt_misc shows it in its file
# (interpreter, flags, then the offset, magic and mask in hex, or the
# extension), every byte of the magic and mask escaped as \xNN.
registration_line() {  # registration_line ENTRY-FILE
    awk -v name="$(basename "$1")" '
        $1 == "interpreter" { interpreter = substr($0, length("interpreter ") + 1) }
        $1 == "flags:" { flags = $2 }
        $1 == "offset" { offset = $2 }
        $1 == "magic" { magic = $2; gsub(/../, "\\\\x&", magic) }
        $1 == "mask" { mask = $2; gsub(/../, "\\\\x&", mask) }
        $1 == "extension" { extension = substr($2, 2) }
        END {
            if (interpreter == "" || (magic == "") == (extension == "")) exit 1
            if (extension != "") printf ":%s:E::%s::%s:%s", name, extension, interpreter, flags
            else printf ":%s:M:%s:%s:%s:%s:%s", name, offset, magic, mask, interpreter, flags
        }' "$1"
}

# A suite is configured where a source file names it outside a comment.
suite_configured() {
    local suite="$1" file
    for file in "$apt_dir/sources.list" "$apt_dir"/sources.list.d/*.list "$apt_dir"/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk -v suite="$suite" '!/^[[:space:]]*#/ { for (i = 1; i <= NF; i++) if ($i == suite) found = 1 }
                               END { exit !found }' "$file" && return 0
    done
    return 1
}

if ! [ -x "$emulator" ] || ! "$can_run" --kernel "$emulator"; then
    export DEBIAN_FRONTEND=noninteractive
    release=()
    # shellcheck disable=SC1090
    if [ "$(. "$os_release" && echo "${VERSION_CODENAME:-}")" = bookworm ]; then
        # Backports are never taken unless asked for by name, as here.
        if ! suite_configured bookworm-backports; then
            [ ! -e "$source_file" ] || fail "$source_file is in the way and is not this script's"
            say "adding the package source bookworm-backports as $source_file (undo: rm $source_file; apt-get update)"
            printf '%s\n' "$source_mark" "Types: deb" "URIs: http://deb.debian.org/debian" "Suites: bookworm-backports" \
                "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
                as_root tee "$source_file" >/dev/null || fail "$source_file could not be written"
            undo+=("as_root rm -f '$source_file'; as_root apt-get update -qq")
        fi
        release=(-t bookworm-backports)
    fi
    as_root apt-get update -qq || fail "apt-get update failed"
    # The emulator's packages as they are now: installing qemu-user upgrades
    # any of them installed, since its newer versions break the older ones.
    # Its undo puts each back at its version, and takes away the others.
    installed=() back=() unoffered=()
    for package in qemu-user qemu-user-static qemu-user-binfmt; do
        state="$(dpkg-query -W -f='${Status}|${Version}' "$package" 2>/dev/null)" || state=
        if [ "${state%%|*}" = "install ok installed" ]; then
            installed+=("$package ${state#*|}")
            back+=("$package=${state#*|}")
            offered "$package" "${state#*|}" || unoffered+=("$package ${state#*|}")
        else
            back+=("$package-")
        fi
    done
    if [ ${#installed[@]} -eq 0 ]; then
        say "installing qemu-user (undo: apt-get remove qemu-user)"
        undo+=("as_root apt-get remove -y -qq qemu-user")
    elif [ ${#unoffered[@]} -eq 0 ]; then
        say "installing qemu-user${release[1]:+ from ${release[1]}}, which upgrades $(joined "${installed[@]}")" \
            "(undo: apt-get install --allow-downgrades ${back[*]})"
        undo+=("as_root apt-get install -y -qq --allow-downgrades ${back[*]}")
    else
        kept+=("the upgrade of $(joined "${installed[@]}"): no package source offers $(joined "${unoffered[@]}") any more")
        say "installing qemu-user${release[1]:+ from ${release[1]}}, which upgrades $(joined "${installed[@]}")" \
            "(no undo: no package source offers $(joined "${unoffered[@]}") any more)"
    fi
    as_root apt-get install -y -qq --no-install-recommends "${release[@]}" qemu-user || fail "qemu-user could not be installed"
    "$can_run" --kernel "$emulator" || fail "$("$emulator" --version | head -1) does not reserve memory as Wine asks"
fi

if ! [ -e "$binfmt/register" ]; then
    say "mounting the kernel's binfmt_misc at $binfmt (undo: umount $binfmt)"
    as_root mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null || fail "the kernel's binfmt_misc cannot be mounted at $binfmt"
    undo+=("as_root umount '$binfmt'")
fi
# One of ours from an earlier run gives way; another's stays, and ours, the
# newest, is the one the kernel takes.
if [ -e "$binfmt/$registration" ]; then
    # Its undo registers it again as it was, disabled too if it was.
    earlier="$(registration_line "$binfmt/$registration")" ||
        fail "the earlier registration $binfmt/$registration cannot be read"
    shown="printf '%s' '$earlier' > $binfmt/register"
    restore="printf '%s' $(printf %q "$earlier") | as_root tee '$binfmt/register' >/dev/null"
    if [ "$(head -1 "$binfmt/$registration")" = disabled ]; then
        shown+="; echo 0 > $binfmt/$registration"
        restore+=" && echo 0 | as_root tee '$binfmt/$registration' >/dev/null"
    fi
    say "removing this script's earlier registration $binfmt/$registration (undo: $shown)"
    echo -1 | as_root tee "$binfmt/$registration" >/dev/null || fail "the earlier registration $binfmt/$registration cannot be removed"
    undo+=("$restore")
fi
say "registering $emulator for 32-bit x86 programs as $binfmt/$registration until restart (undo: echo -1 > $binfmt/$registration)"
# The i386 ELF header; F opens the emulator now, so that it also serves
# programs in other mount namespaces.
printf '%s' ":$registration:M::"'\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$emulator"':F' |
    as_root tee "$binfmt/register" >/dev/null || fail "binfmt_misc refused the registration of $emulator"
undo+=("echo -1 | as_root tee '$binfmt/$registration' >/dev/null")
"$can_run" --kernel || fail "32-bit programs do not start under $emulator"
say "32-bit x86 programs now run under $("$emulator" --version | head -1)."
