#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The folders of app/ include one way: the shell (app/'s root) includes the feature folders, a
# feature folder includes only itself and files/, and files/ only itself. The crossings are the
# command line's checks of a format name against the export formats and of a layout's name
# against the layouts, and the export's reading of another program's graph file (draw.io,
# GraphML) as the map to export.
# Usage: app_folders.sh SOURCE-ROOT
set -euo pipefail
cd "$1/app"
faults=0
for folder in */; do
  folder=${folder%/}
  [ "$folder" = bitmaps ] && continue
  while IFS=: read -r file line include; do
    target=${include#*\"app/}
    target=${target%%\"*}
    case "$target" in
      "$folder"/*) continue ;;
      files/*) [ "$folder" != files ] && continue ;;
      export/ExportFormat.h) [ "$folder" = startup ] && continue ;;
      layout/LayoutChoice.h) [ "$folder" = startup ] && continue ;;
      interchange/InterchangeFile.h) [ "$folder" = export ] && continue ;;
    esac
    echo "app/$file:$line includes app/$target"
    faults=1
  done < <(grep -rn '#include "app/' "$folder" || true)
done
exit $faults
