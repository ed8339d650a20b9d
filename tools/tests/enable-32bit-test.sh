#!/usr/bin/env bash
# The decisions of tools/enable-32bit.sh, against stand-ins for the package
# sources' folder, the kernel's binfmt_misc folder, apt, dpkg and the 32-bit
# probe: each case says what the machine is like and what must (not) change.
set -euo pipefail
script="$(cd "$(dirname "$0")/.." && pwd)/enable-32bit.sh"
failures=0
check() {  # check DESCRIPTION COMMAND...
    if ! eval "${*:2}"; then
        echo "FAILED [$case_name] $1" >&2
        failures=$((failures + 1))
    fi
}

# A machine: $root/apt (sources), $root/binfmt (the kernel's registrations:
# "register" makes an entry, shown in its file as the kernel shows it; "-1"
# into an entry removes it, "0" disables it), $root/dpkg (the installed
# packages, a file with its version each; qemu-user's brings qemu-i386),
# $root/offered (what the package sources offer, "PACKAGE VERSION" a line),
# and stand-in commands first on the PATH, each logging to $root/log.
new_machine() {
    root="$(mktemp -d)"
    mkdir -p "$root/apt/sources.list.d" "$root/binfmt" "$root/bin" "$root/dpkg"
    : >"$root/binfmt/register"
    : >"$root/log"
    : >"$root/offered"
    printf 'VERSION_CODENAME=bookworm\n' >"$root/os-release"
    cat >"$root/bin/tee" <<'STANDIN'
#!/usr/bin/env bash
target="${!#}"
case "$target" in
"$BINFMT/register")
    IFS=: read -r _ name type offset magic mask interpreter flags <<<"$(cat)"
    {
        printf 'enabled\ninterpreter %s\nflags: %s\n' "$interpreter" "$flags"
        if [ "$type" = E ]; then
            echo "extension .$magic"
        else
            printf 'offset %s\nmagic %s\n' "${offset:-0}" "${magic//\\x/}"
            [ -z "$mask" ] || echo "mask ${mask//\\x/}"
        fi
    } >"$BINFMT/$name" ;;
"$BINFMT"/*)
    case "$(cat)" in
    -1) rm -f "$target" ;;
    0) sed -i 1s/.*/disabled/ "$target" ;;
    esac ;;
*) exec /usr/bin/tee "$@" ;;
esac
STANDIN
    # Installing a package by name takes the newest version, of it and of
    # every emulator package installed, as qemu-user 10 breaks older ones;
    # PACKAGE=VERSION installs that version, PACKAGE- removes it.
    cat >"$root/bin/apt-get" <<'STANDIN'
#!/usr/bin/env bash
echo "apt-get $*" >>"$ROOT/log"
command="$1" skip=
shift
for argument; do
    [ -z "$skip" ] || { skip=; continue; }
    case "$command:$argument" in
    *:-t) skip=1 ;;
    *:-*) ;;
    remove:*) rm -f "$ROOT/dpkg/$argument" ;;
    install:*=*) echo "${argument#*=}" >"$ROOT/dpkg/${argument%%=*}" ;;
    install:*-) rm -f "$ROOT/dpkg/${argument%-}" ;;
    install:*) for package in "$ROOT"/dpkg/* "$ROOT/dpkg/$argument"; do echo 1:10.0.2 >"$package"; done ;;
    esac
done
if [ -e "$ROOT/dpkg/qemu-user" ]; then
    printf '#!/bin/sh\necho "qemu-i386 version %s"\n' "$(cat "$ROOT/dpkg/qemu-user")" >"$ROOT/qemu-i386"
    chmod +x "$ROOT/qemu-i386"
else
    rm -f "$ROOT/qemu-i386"
fi
STANDIN
    cat >"$root/bin/dpkg-query" <<'STANDIN'
#!/usr/bin/env bash
# dpkg-query -W -f=FORMAT PACKAGE
[ -e "$ROOT/dpkg/$3" ] || exit 1
format="${2#-f=}"
format="${format//'${Status}'/install ok installed}"
printf '%s' "${format//'${Version}'/$(cat "$ROOT/dpkg/$3")}"
STANDIN
    cat >"$root/bin/apt-cache" <<'STANDIN'
#!/usr/bin/env bash
# apt-cache madison PACKAGE
awk -v package="$2" '$1 == package { print " " $1 " | " $2 " | http://deb.debian.org/debian bookworm/main amd64 Packages" }' \
    "$ROOT/offered"
STANDIN
    printf '#!/bin/sh\necho 0\n' >"$root/bin/id"
    # The probe: the kernel runs 32-bit code natively (kernel-runs), through
    # our registration (registered-runs), or the emulator asked works (emulator-works).
    cat >"$root/bin/can-run" <<'STANDIN'
#!/usr/bin/env bash
[ "$1" = --kernel ] || exit 9
[ ! -e "$ROOT/cannot-tell" ] || exit 2
if [ $# -eq 2 ]; then [ -e "$ROOT/emulator-works" ]; exit; fi
if [ -e "$BINFMT/quillmere-i386" ]; then [ -e "$ROOT/registered-runs" ]; exit; fi
[ -e "$ROOT/kernel-runs" ]
STANDIN
    chmod +x "$root/bin/"*
}

run_script() {
    ROOT="$root" BINFMT="$root/binfmt" PATH="$root/bin:$PATH" QUILLMERE_APT_DIR="$root/apt" \
        QUILLMERE_BINFMT_DIR="$root/binfmt" QUILLMERE_OS_RELEASE="$root/os-release" \
        QUILLMERE_QEMU_I386="$root/qemu-i386" QUILLMERE_CAN_RUN_32BIT="$root/bin/can-run" \
        "$script" >"$root/out" 2>&1 && code=0 || code=$?
}

case_name="the kernel runs 32-bit code, wine32 missing"
new_machine
touch "$root/kernel-runs"
run_script
check "exits 0" '[ $code -eq 0 ]'
check "asks apt for nothing" '[ ! -s "$root/log" ]'
check "registers nothing" '[ "$(ls "$root/binfmt")" = register ]'
rm -rf "$root"

case_name="the probe cannot be built"
new_machine
touch "$root/cannot-tell"
run_script
check "fails" '[ $code -eq 1 ]'
check "says it cannot tell" 'grep -q "cannot tell" "$root/out"'
check "changes nothing" '[ ! -s "$root/log" ] && [ "$(ls "$root/binfmt")" = register ]'
rm -rf "$root"

case_name="backports configured with another key, another registration in place"
new_machine
theirs=$'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm-backports\nComponents: main\nSigned-By: /etc/apt/keyrings/mirror.gpg'
printf '%s\n' "$theirs" >"$root/apt/sources.list.d/bookworm-backports.sources"
echo enabled >"$root/binfmt/qemu-i386"
touch "$root/emulator-works" "$root/registered-runs"
run_script
check "exits 0" '[ $code -eq 0 ]'
check "leaves their source as it was" '[ "$(cat "$root/apt/sources.list.d/bookworm-backports.sources")" = "$theirs" ]'
check "adds no source" '[ "$(ls "$root/apt/sources.list.d")" = bookworm-backports.sources ]'
check "installs from backports" 'grep -q "install .*-t bookworm-backports qemu-user" "$root/log"'
check "keeps their registration" '[ -e "$root/binfmt/qemu-i386" ]'
check "registers its own" '[ -e "$root/binfmt/quillmere-i386" ]'
check "says each change before it with its undo" \
    '[ "$(grep -c "(undo: " "$root/out")" -eq 2 ] && grep -q "registering .* (undo: echo -1 > " "$root/out"'
rm -rf "$root"

case_name="a failing last step"
new_machine
echo enabled >"$root/binfmt/qemu-i386"
touch "$root/emulator-works"
run_script
check "fails" '[ $code -eq 1 ]'
check "removes its registration" '[ ! -e "$root/binfmt/quillmere-i386" ]'
check "keeps the other registration" '[ -e "$root/binfmt/qemu-i386" ]'
check "removes the source it added" '[ -z "$(ls "$root/apt/sources.list.d")" ]'
check "removes the package it installed" 'grep -q "remove .*qemu-user" "$root/log" && [ ! -e "$root/qemu-i386" ]'
rm -rf "$root"

# Installed as the script finds them: each PACKAGE=VERSION through the
# stand-in apt, which then forgets having been asked.
installed() {
    ROOT="$root" "$root/bin/apt-get" install "$@"
    : >"$root/log"
}
packages() { grep -r . "$root/dpkg" | sed "s|^$root/dpkg/||" | sort; }

# An emulator installed at an older version, then a failing later step (the
# emulator checked after the upgrade): the versions that were installed come
# back where a source offers them all, and are said not to where it does not.
# Each row: the case; the packages installed, as PACKAGE=VERSION; those of
# them a source still offers.
bookworm=1:7.2+dfsg-7+deb12u18+b3
emulator_rows=(
    "qemu-user and qemu-user-static at bookworm's version|qemu-user=$bookworm qemu-user-static=$bookworm|qemu-user=$bookworm qemu-user-static=$bookworm"
    "only qemu-user-static, at bookworm's version|qemu-user-static=$bookworm|qemu-user-static=$bookworm"
    "qemu-user at a version no source offers any more|qemu-user=1:7.2+local1|"
)
for row in "${emulator_rows[@]}"; do
    IFS='|' read -r case_name before offered <<<"$row"
    new_machine
    # shellcheck disable=SC2086
    installed $before
    for package in $offered; do echo "${package%%=*} ${package#*=}" >>"$root/offered"; done
    as_before="$(packages)"
    run_script
    check "fails" '[ $code -eq 1 ]'
    if [ -n "$offered" ]; then
        check "says the upgrade with its undo" \
            'grep -q "which upgrades .* (undo: apt-get install --allow-downgrades " "$root/out"'
        check "puts back each package as it was" '[ "$(packages)" = "$as_before" ]'
    else
        check "says before and on failure that it cannot put it back" \
            '[ "$(grep -cF "no package source offers qemu-user 1:7.2+local1 any more" "$root/out")" -eq 2 ]'
        check "tries no downgrade" '! grep -q allow-downgrades "$root/log"'
    fi
    rm -rf "$root"
done

# An earlier registration of ours, then a failing last step: it is back as
# the kernel showed it. Each row: the case; its entry file.
registration_rows=(
    "enabled, with another interpreter and flags|enabled\ninterpreter /usr/bin/qemu-i386-static\nflags: OCF\noffset 0\nmagic 7f454c4601010100000000000000000002000300\nmask fffffffffffefe00fffffffffffffffffeffffff"
    "disabled, with no mask|disabled\ninterpreter /usr/bin/qemu-i386\nflags: P\noffset 2\nmagic 4c46010101"
    "by extension, with no flags|enabled\ninterpreter /usr/bin/qemu-i386\nflags: \nextension .x86"
)
for row in "${registration_rows[@]}"; do
    case_name="${row%%|*}"
    new_machine
    installed qemu-user=1:10.0.2
    touch "$root/emulator-works"
    printf '%b\n' "${row#*|}" | tee "$root/earlier" >"$root/binfmt/quillmere-i386"
    run_script
    check "fails" '[ $code -eq 1 ]'
    check "says the removal with its undo" 'grep -q "removing .*earlier registration .* (undo: printf " "$root/out"'
    check "registers it again as it was" 'cmp -s "$root/earlier" "$root/binfmt/quillmere-i386"'
    rm -rf "$root"
done

[ $failures -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "all enable-32bit cases passed"
