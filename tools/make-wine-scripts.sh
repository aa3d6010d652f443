#!/bin/sh
# Writes to standard output a script made of the prefix set-up in
# tools/wine.sh, for a place that has no tools/ folder:
#   launcher   the Debian package's /usr/bin/skarvel (packaging/debian/skarvel,
#              committed as this makes it; tests compare the two)
# Usage: tools/make-wine-scripts.sh launcher
set -eu
setup() {
  sed -n '/^# >>> prefix set-up$/,/^# <<< prefix set-up$/p' "$(dirname "$0")/wine.sh"
}

case "${1:-}" in
  launcher)
    cat <<'HEAD'
#!/bin/sh
# Starts Skarvel, a Windows program, under Wine, in a Wine prefix of its own
# under the user's data folder. The first start creates the prefix (without
# Wine's offers to download Mono and Gecko and without menu entries of its
# own) and gives it the fonts the program's dialogs are laid out for.
# Made by tools/make-wine-scripts.sh from tools/wine.sh.
set -eu
if [ $# -ne 0 ]; then
  echo "usage: skarvel" >&2
  echo "Skarvel takes no arguments: open .cpf files from its File menu." >&2
  exit 2
fi

HEAD
    setup
    cat <<'TAIL'

wine_environment "${XDG_DATA_HOME:-$HOME/.local/share}/skarvel/wine"
wine_prefix_setup "$(wine_fonts)"
exec wine /usr/lib/skarvel/skarvel.exe
TAIL
    ;;
  *)
    echo "usage: make-wine-scripts.sh launcher" >&2
    exit 2
    ;;
esac
