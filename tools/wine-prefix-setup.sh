#!/bin/sh
# Makes a Wine prefix ready for skarvel.exe: creates it when missing, without
# Wine's offers to download Mono and Gecko and without entries in the desktop
# menu, and gives it the fonts that Wine ships (fonts-wine) in its Fonts
# folder, where Debian's Wine looks for them.
#
# Without them Wine has no "MS Sans Serif", the data dialog's font, and takes
# the closest font that fontconfig offers (DejaVu Sans, or whatever the
# machine has), whose wider letters cut labels such as "# of Fins" or
# "Nose Cp". Wine's own MS Sans Serif (sserife.fon, already named in the
# prefix's font list) has the metrics the dialog was laid out for; Tahoma
# ("MS Shell Dlg") and Marlett (the caption buttons) come with it.
# Running it again brings the fonts up to date and changes nothing else.
# Usage: tools/wine-prefix-setup.sh PREFIX
set -eu
if [ $# -ne 1 ]; then
  echo "usage: wine-prefix-setup.sh PREFIX" >&2
  exit 2
fi
WINEPREFIX=$1
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winemenubuilder.exe=d"}
WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX WINEDLLOVERRIDES WINEDEBUG
wine_fonts=${SKARVEL_WINE_FONTS:-/usr/share/wine/fonts}

mkdir -p "$WINEPREFIX"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
  # Let the Wine that made the prefix end: its desktop belongs to the display
  # it was started on, which may not be the program's.
  wineserver -w
fi

fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
for font in "$wine_fonts"/*.fon "$wine_fonts"/*.ttf; do
  [ -f "$font" ] || continue
  target=$fonts/$(basename "$font")
  cmp -s "$font" "$target" || cp "$font" "$target"
done
if [ ! -f "$fonts/sserife.fon" ]; then
  echo "wine-prefix-setup.sh: no sserife.fon in $wine_fonts (is fonts-wine installed?)" >&2
  exit 1
fi
