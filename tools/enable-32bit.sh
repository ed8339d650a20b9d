#!/usr/bin/env bash
# Makes this machine run 32-bit x86 programs (32-bit Wine among them) where
# its kernel refuses them: installs Debian's user-mode emulator, qemu-i386,
# in a version that reserves address space as Wine asks (bookworm's 7.2 does
# not; bookworm-backports has 10), and registers it with the kernel's
# binfmt_misc for 32-bit x86 programs. Does nothing where they run already.
# Needs root, or sudo; the registration lasts until the machine restarts.
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0 (no arguments)" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
"$here/can-run-32bit.sh" && exit 0

fail() { echo "enable-32bit: $*; 32-bit programs stay unrunnable here." >&2; exit 1; }
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || fail "setting up the emulator needs root or sudo"
    sudo_cmd=(sudo)
fi
emulator=/usr/bin/qemu-i386

if ! [ -x "$emulator" ] || ! "$here/can-run-32bit.sh" "$emulator"; then
    export DEBIAN_FRONTEND=noninteractive
    release=()
    # shellcheck disable=SC1091
    if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = bookworm ]; then
        # Backports are never taken unless asked for by name, as here.
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/bookworm-backports.sources >/dev/null <<'SOURCES'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
        release=(-t bookworm-backports)
    fi
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${release[@]}" qemu-user
    "$here/can-run-32bit.sh" "$emulator" || fail "$("$emulator" --version | head -1) does not reserve memory as Wine asks"
fi

binfmt=/proc/sys/fs/binfmt_misc
if ! [ -e "$binfmt/register" ]; then
    "${sudo_cmd[@]}" mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null ||
        fail "the kernel's binfmt_misc cannot be mounted at $binfmt"
fi
# An older registration for the same programs (an older emulator's) gives way.
if [ -e "$binfmt/qemu-i386" ]; then
    echo -1 | "${sudo_cmd[@]}" tee "$binfmt/qemu-i386" >/dev/null
fi
# The i386 ELF header; F opens the emulator now, so that it also serves
# programs in other mount namespaces.
printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$emulator"':F' |
    "${sudo_cmd[@]}" tee "$binfmt/register" >/dev/null || fail "binfmt_misc refused the registration of $emulator"
"$here/can-run-32bit.sh" || fail "32-bit Wine does not start under $emulator"
echo "enable-32bit: 32-bit x86 programs now run under $("$emulator" --version | head -1)."
