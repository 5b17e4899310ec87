#!/usr/bin/env bash
# Started where no display can be had, or where the platform or the fonts cannot serve,
# the program says so in one line and exits 1, never by a signal.
set -u
program=$1
fail=0
check() { # what, a word the line must hold, the command
    local what=$1 word=$2; shift 2
    local err status
    err=$("$@" 2>&1 >/dev/null)
    status=$?
    # Fontconfig speaks for itself where it cannot open its configuration (no file
    # descriptor left): that line is not the program's.
    err=$(grep -v '^Fontconfig error: Cannot load default config file' <<<"$err")
    local lines
    lines=$(printf '%s\n' "$err" | grep -c .)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q "$word" <<<"$err"; then
        echo "FAIL $what: exit $status, stderr:"; printf '%s\n' "$err"; fail=1
    else
        echo "ok   $what: exit $status: $err"
    fi
}
check "no DISPLAY" display env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
check "unreachable DISPLAY" :4999 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4999 "$program"
# It says what failed, not a display that is fine.
check "unknown platform" '"nonsense"' env QT_QPA_PLATFORM=nonsense DISPLAY=:4999 "$program"
# Toolkit options on the command line are not the program's: they change nothing.
check "toolkit options ignored" display env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" -platform offscreen

platforms=$(dirname "$(ldd "$program" | awk '/libQt6Gui/ {print $3}')")/qt6/plugins/platforms
for platform in linuxfb eglfs; do
    if [ -e "$platforms/libq$platform.so" ]; then
        check "$platform without a device" "\"$platform\"" env QT_QPA_PLATFORM=$platform "$program"
    else
        echo "skip $platform: no plugin in $platforms"
    fi
done

# A plugin that is not there: the program beside a qt.conf whose plugin folder is empty.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/plugins/platforms"
cp "$program" "$folder/"
printf '[Paths]\nPlugins=%s/plugins\n' "$folder" >"$folder/qt.conf"
check "no X11 plugin" "not installed (Debian: qt6-qpa-plugins)" \
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4999 "$folder/$(basename "$program")"
# Too few file descriptors for the toolkit: said before it starts, as the plugin, GLib or
# fontconfig would each fail in a way of its own. Only the three standard ones are left
# open for the program, whatever the caller holds.
# shellcheck disable=SC2317 # run through bash -c below
few_fds() {
    local fd
    for fd in /proc/"$BASHPID"/fd/*; do
        fd=${fd##*/}
        [ "$fd" -gt 2 ] && eval "exec $fd>&-" 2>/dev/null
    done
    exec prlimit --nofile=4:4 "$@"
}
if ldd "$program" | grep -q libasan; then
    # The sanitizers' runtime needs descriptors of its own and misreports without them.
    echo "skip too few file descriptors: a sanitizer build"
else
    check "too few file descriptors" "too few file descriptors for the toolkit (the open files are limited to 4)" \
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4999 \
        bash -c "$(declare -f few_fds); few_fds \"\$@\"" _ "$program"
fi

# No font that shows Cyrillic: no window of boxes.
printf '<fontconfig></fontconfig>\n' >"$folder/fonts.conf"
check "no usable font" "fonts-liberation" \
    env QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE="$folder/fonts.conf" timeout 10 "$program"
exit $fail
