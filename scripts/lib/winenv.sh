# Wine test environment: a prefix per build folder, an X display, a persistent wineserver and virtual
# serial lines. Source this file, then call winenv_start [build-dir]; winenv_stop undoes what it started.
#   COM5 <-> COM6 and COM7 <-> COM8 are linked pseudo-terminal pairs (what one end writes the other reads);
#   COM12 points at a device that does not exist.
# The modem-line library (LD_PRELOAD) lets RTS changes succeed on the pseudo-terminals and logs them to
# $MQ_MODEMLINES_LOG, as a null-modem cable would.

_winenv_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
_winenv_pids=()
_winenv_started_xvfb=0

_winenv_prefix_settings() {
  local face
  # Menus and dialogs use Tahoma and the "MS Shell Dlg" faces, which no Debian font provides.
  for face in 'Arial' 'MS Sans Serif' 'Tahoma' 'MS Shell Dlg' 'MS Shell Dlg 2'; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d 'Liberation Sans' /f >/dev/null
  done
  # A Wine desktop of the screen's size manages the windows as Windows does (captions, maximising, focus);
  # a bare X server has no window manager to do it.
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1280x1024 /f >/dev/null
  # A crashing test program must end at once and fail, not wait behind Wine's crash dialog until the
  # test runner's time-out.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
  local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  for face in 'Liberation Sans' 'Arial' 'Tahoma' 'MS Sans Serif'; do
    wine reg add "$key" /v "$face" /t REG_MULTI_SZ /d 'DroidSansFallbackFull.ttf,Droid Sans Fallback' /f >/dev/null
  done
}

# The caption buttons (minimise, maximise, close) are glyphs of the Marlett font. Debian's fonts-wine keeps
# it in Wine's data folder, where this Wine does not look; in the prefix's Fonts folder it is found. Without
# it the buttons show the letters "0", "2" and "r".
_winenv_marlett() {
  local font=/usr/share/wine/fonts/marlett.ttf fonts="$WINEPREFIX/drive_c/windows/Fonts"
  if [ -f "$font" ] && [ -d "$fonts" ] && [ ! -f "$fonts/marlett.ttf" ]; then cp "$font" "$fonts/"; fi
}

_winenv_display() {
  if [ -n "${DISPLAY:-}" ]; then
    local d=${DISPLAY#*:}; d=${d%%.*}
    if [[ "$DISPLAY" != :* ]] || [ -e "/tmp/.X11-unix/X$d" ]; then return; fi
  fi
  local n
  for n in $(seq 91 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  _winenv_pids+=($!)
  _winenv_started_xvfb=1
  export DISPLAY=":$n"
  for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
  echo "winenv: no display found; started Xvfb on $DISPLAY"
}

_winenv_serial_pair() {  # $1 $2: COM numbers
  local a="$MQ_VSERIAL_DIR/com$1" b="$MQ_VSERIAL_DIR/com$2"
  rm -f "$a" "$b"
  socat pty,raw,echo=0,link="$a" pty,raw,echo=0,link="$b" >/dev/null 2>&1 &
  _winenv_pids+=($!)
  for _ in $(seq 1 100); do [ -e "$a" ] && [ -e "$b" ] && break; sleep 0.02; done
  ln -sfn "$a" "$WINEPREFIX/dosdevices/com$1"
  ln -sfn "$b" "$WINEPREFIX/dosdevices/com$2"
}

_winenv_modemlines() {
  local src="$_winenv_root/tests/modemlines/modemlines.c" lib="$MQ_BUILD_DIR/libmodemlines.so"
  if [ ! -f "$lib" ] || [ "$src" -nt "$lib" ]; then
    cc -shared -fPIC -O2 -Wall -o "$lib" "$src" -ldl
  fi
  export MQ_MODEMLINES_LIB="$lib"
  export MQ_MODEMLINES_LOG="$MQ_BUILD_DIR/modemlines.log"
}

winenv_start() {
  export MQ_BUILD_DIR=$(cd "${1:-$_winenv_root/build}" && pwd)
  export WINEPREFIX="$MQ_BUILD_DIR/wineprefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  _winenv_display
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "winenv: creating the Wine prefix $WINEPREFIX"
    # wineboot leaves its service processes running, so nothing here waits for the server to go idle.
    timeout 120 wineboot -i >/dev/null 2>&1 || true  # it complains about the missing 32-bit part
  fi
  if [ ! -f "$WINEPREFIX/.mq-settings-4" ]; then
    _winenv_prefix_settings
    # Only a server that ends normally writes the registry back to the prefix.
    timeout 30 wineserver -k >/dev/null 2>&1 || true
    timeout 30 wineserver -w >/dev/null 2>&1 || true
    touch "$WINEPREFIX/.mq-settings-4"
  fi
  _winenv_marlett
  wineserver -p >/dev/null 2>&1 || true  # already running (started by wineboot) is fine
  # Start the prefix's service processes here, with their output going nowhere: started by the first test
  # instead, they would inherit its output pipe, and the test runner would wait for them to close it.
  timeout 120 wineboot >/dev/null 2>&1 || true
  export MQ_VSERIAL_DIR="$MQ_BUILD_DIR/vserial"
  mkdir -p "$MQ_VSERIAL_DIR"
  _winenv_serial_pair 5 6
  _winenv_serial_pair 7 8
  ln -sfn /nonexistent/serial-device "$WINEPREFIX/dosdevices/com12"
  _winenv_modemlines
}

winenv_stop() {
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  timeout 20 wineserver -k9 >/dev/null 2>&1 || true
  local pid
  for pid in "${_winenv_pids[@]}"; do kill "$pid" >/dev/null 2>&1 || true; done
  for pid in "${_winenv_pids[@]}"; do wait "$pid" >/dev/null 2>&1 || true; done
  _winenv_pids=()
}
