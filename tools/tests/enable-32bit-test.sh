#!/usr/bin/env bash
# The decisions of tools/enable-32bit.sh, against stand-ins for the package
# sources' folder, the kernel's binfmt_misc folder, apt and the 32-bit probe:
# each case says what the machine is like and what must (not) change.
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
# "register" makes an entry, "-1" into an entry removes it), and stand-in
# commands first on the PATH, each logging to $root/log.
new_machine() {
    root="$(mktemp -d)"
    mkdir -p "$root/apt/sources.list.d" "$root/binfmt" "$root/bin"
    : >"$root/binfmt/register"
    : >"$root/log"
    printf 'VERSION_CODENAME=bookworm\n' >"$root/os-release"
    cat >"$root/bin/tee" <<'STANDIN'
#!/usr/bin/env bash
target="${!#}"
case "$target" in
"$BINFMT/register") line="$(cat)"; echo enabled >"$BINFMT/$(echo "$line" | cut -d: -f2)" ;;
"$BINFMT"/*) [ "$(cat)" != -1 ] || rm -f "$target" ;;
*) exec /usr/bin/tee "$@" ;;
esac
STANDIN
    cat >"$root/bin/apt-get" <<'STANDIN'
#!/usr/bin/env bash
echo "apt-get $*" >>"$ROOT/log"
case " $* " in
*" install "*) printf '#!/bin/sh\necho "qemu-i386 version 10.0.2"\n' >"$ROOT/qemu-i386"; chmod +x "$ROOT/qemu-i386" ;;
*" remove "*) rm -f "$ROOT/qemu-i386" ;;
esac
STANDIN
    printf '#!/bin/sh\n[ -x "$ROOT/qemu-i386" ] && echo "install ok installed"\n' >"$root/bin/dpkg-query"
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

[ $failures -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "all enable-32bit cases passed"
