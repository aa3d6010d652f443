#!/bin/sh
# Draws the program's pictures and icons again into FOLDER with
# tools/artwork/make_artwork.py and fails unless every file is byte for byte
# the committed one. Skipped (77) where the generator's packages are missing.
# Usage: artwork_redrawn.sh SOURCE_DIR FOLDER
set -eu
# Debian's own Python, whose python3-pil the generator is made with.
python=/usr/bin/python3
source_dir=$1
folder=$2
if ! "$python" -c 'import PIL' 2>/dev/null; then
  echo "python3-pil is missing: the artwork cannot be drawn again"
  exit 77
fi
if [ ! -d /usr/share/fonts/truetype/dejavu ]; then
  echo "fonts-dejavu-core is missing: the artwork cannot be drawn again"
  exit 77
fi
rm -rf "$folder"
"$python" "$source_dir/tools/artwork/make_artwork.py" "$folder"
cd "$source_dir"
status=0
for file in ui/rocket.bmp ui/fins.bmp ui/icons/* web/art/* web/icons/*; do
  if ! cmp -s "$file" "$folder/$file"; then
    echo "$file is not what make_artwork.py draws now ($folder/$file)"
    status=1
  fi
done
exit $status
