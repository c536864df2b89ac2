#!/usr/bin/env bash
# Makes the Debian package of this build tree with cpack, unpacks it with dpkg-deb and checks what
# a user gets: the files, the launcher, the dependencies, and both programs run from the unpacked
# tree (which is not where they were built, so they must find their data beside themselves).
#
#   PaqueteDeb.sh <build tree> <cpack> <source tree> <version> <sanitizers ON|OFF>
set -uo pipefail
construccion=$1 cpack=$2 fuentes=$3 version=$4 sanitizadores=$5

tmp=$(mktemp -d)
organizer_pid='' bus_pid=''
terminar() {
  [ -n "$organizer_pid" ] && kill "$organizer_pid" 2>/dev/null && wait "$organizer_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap terminar EXIT

aprobadas=0 fallidas=0
comprobar() { # <what> <command...>
  local que=$1
  shift
  if "$@"; then
    aprobadas=$((aprobadas + 1))
  else
    fallidas=$((fallidas + 1))
    echo "FAILED: $que"
  fi
}
# Waits up to <seconds> for <command...> to succeed.
esperar() {
  local limite=$(($(date +%s) + $1))
  shift
  until "$@"; do
    [ "$(date +%s)" -ge "$limite" ] && return 1
    sleep 0.2
  done
}

deb=$tmp/cpack/nerla-organizer_${version}_$(dpkg --print-architecture).deb
if ! "$cpack" -G DEB --config "$construccion/CPackConfig.cmake" -B "$tmp/cpack" >"$tmp/cpack.log" 2>&1 ||
  [ ! -f "$deb" ]; then
  cat "$tmp/cpack.log"
  echo "FAILED: cpack made no $(basename "$deb")"
  exit 1
fi

# The control fields: the libraries found by dpkg-shlibdeps and the plugins named by hand.
campo() { dpkg-deb -f "$deb" "$1"; }
comprobar "package name" test "$(campo Package)" = nerla-organizer
comprobar "package version" test "$(campo Version)" = "$version"
depende=$(campo Depends)
echo "Depends: $depende"
comprobar "Depends names Qt's libraries" grep -q 'libqt6widgets6' <<<"$depende"
comprobar "Depends names GStreamer" grep -q 'libgstreamer1.0-0' <<<"$depende"
comprobar "Depends names the mp3 decoder's plugins" grep -q 'gstreamer1.0-plugins-good' <<<"$depende"
comprobar "Depends names OpenSSL" grep -q 'libssl3' <<<"$depende"
comprobar "Qt's Spanish texts are recommended" grep -q 'qt6-translations-l10n' <<<"$(campo Recommends)"

raiz=$tmp/raiz
dpkg-deb -x "$deb" "$raiz" || { echo "FAILED: dpkg-deb -x"; exit 1; }
usr=$raiz/usr
for programa in Organizer Chimora; do
  comprobar "usr/bin/$programa is executable" test -x "$usr/bin/$programa"
  if command -v readelf >/dev/null; then
    comprobar "usr/bin/$programa is stripped" bash -c "! readelf -S '$usr/bin/$programa' | grep -q '\\.symtab'"
  fi
done
comprobar "the launcher starts the packaged program by its path" \
  grep -qx 'Exec=/usr/bin/Organizer' "$usr/share/applications/nerla-organizer.desktop"
comprobar "the icon" cmp -s "$fuentes/data/icons/nerla-organizer.svg" \
  "$usr/share/icons/hicolor/scalable/apps/nerla-organizer.svg"
sonidos=0
for sonido in "$fuentes"/data/sounds/*.mp3; do
  comprobar "sound $(basename "$sonido")" cmp -s "$sonido" "$usr/share/nerla-organizer/sounds/$(basename "$sonido")"
  sonidos=$((sonidos + 1))
done
for guia in "$fuentes"/data/help/*.html; do
  comprobar "help $(basename "$guia")" cmp -s "$guia" "$usr/share/nerla-organizer/help/$(basename "$guia")"
done
comprobar "the copyright file" test -s "$usr/share/doc/nerla-organizer/copyright"
comprobar "the changelog" gzip -t "$usr/share/doc/nerla-organizer/changelog.gz"
# Nothing in the package may name the folder it was staged in.
comprobar "no staging path inside the package" bash -c "! grep -rqa -e '_CPack_Packages' -e '$tmp' '$raiz'"

# The programs, run from the unpacked tree, with folders and a session bus of their own (the
# programs other tests run at the same time must not hear them), and no display.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || { echo "FAILED: dbus-daemon"; exit 1; }
bus_pid=$(sed -n 2p <<<"$bus")
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
export DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_CONFIG_DIRS=$tmp/xdg \
  XDG_RUNTIME_DIR=$tmp/run LC_ALL=C.UTF-8
mkdir -m 0700 "$XDG_RUNTIME_DIR"
tareas="$XDG_DATA_HOME/Nerla Organizer/System"
quick=$("$usr/bin/Organizer" --quick 20 --message "From the package" --no-sound 2>"$tmp/quick.err")
comprobar "--quick exits 0" test $? -eq 0
comprobar "--quick prints the new reminder's path" bash -c "[[ '$quick' == '$tareas/'*.od && -f '$quick' ]]"
lista=$("$usr/bin/Organizer" --list --tsv 2>"$tmp/list.err")
comprobar "--list exits 0" test $? -eq 0
comprobar "--list shows the quick reminder, and only it" test "$(cut -f1 <<<"$lista")" = "$quick"
comprobar "--list writes nothing to standard error" test ! -s "$tmp/list.err"

# Started as the session starts it, Organizer fills the user's sound folder from the packaged
# sounds, found from its own location.
"$usr/bin/Organizer" silent >"$tmp/organizer.log" 2>&1 &
organizer_pid=$!
propios="$XDG_DATA_HOME/Nerla Organizer/Sounds"
contar() { test "$(find "$propios" -name '*.mp3' 2>/dev/null | wc -l)" -eq "$sonidos"; }
comprobar "Organizer copies the packaged sounds" esperar 60 contar
comprobar "the copies are the packaged sounds" diff -rq "$usr/share/nerla-organizer/sounds" "$propios"
kill "$organizer_pid" 2>/dev/null
wait "$organizer_pid" 2>/dev/null
organizer_pid=

# lintian judges packages that are shipped: those come from the Release build, never the sanitizers'.
if [ "$sanitizadores" = ON ]; then
  echo "a sanitizer build: lintian's check is skipped"
elif command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1
  comprobar "lintian finds no error" test $? -eq 0
  cat "$tmp/lintian.log"
else
  echo "lintian is not installed: its check is skipped"
fi

[ "$fallidas" -eq 0 ] || { cat "$tmp/quick.err" "$tmp/list.err" "$tmp/organizer.log"; }
echo "package: $aprobadas passed, $fallidas failed"
[ "$fallidas" -eq 0 ]
