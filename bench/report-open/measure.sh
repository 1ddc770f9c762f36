#!/bin/sh
# Time LibreOffice opening a Word report (headless conversion to PDF, as a
# stand-in for a word processor opening it) for reports of growing size.
#   bench/report-open/measure.sh [SONDREL_CLI] [COMPONENTS...]
# Defaults: build/release/tools/sondrel-cli/sondrel-cli, 100 and 300
# components of 150 points each, the ordinary format (FORMAT=yunnan for the
# other one; POINTS=N for another number of points a component). Prints
# components, pages, document.xml bytes, wall seconds and CPU seconds
# (user + system: on a shared machine the steadier figure); keeps the reports and PDFs in a temporary folder.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../../build/release/tools/sondrel-cli/sondrel-cli}
[ $# -gt 0 ] && shift
sizes=${*:-100 300}
points=${POINTS:-150}
format=${FORMAT:-ordinary}
command -v soffice >/dev/null || { echo "soffice (LibreOffice) is not installed" >&2; exit 2; }
work=$(mktemp -d /tmp/report-open.XXXXXX)
profile=/tmp/lo-$$
# A first start creates the profile; keep it out of the figures.
soffice --headless -env:UserInstallation=file://$profile --convert-to pdf --outdir "$work" /dev/null >/dev/null 2>&1 || true
echo "format: $format, $points points a component"
printf '%-10s %-6s %-14s %-8s %s\n' components pages document.xml wall cpu
for n in $sizes; do
  python3 "$here/make-lby.py" "$n" "$points" "$work/r$n.lby"
  "$cli" report --format "$format" "$work/r$n.lby" "$work/r$n.docx"
  xml=$(unzip -Zv "$work/r$n.docx" word/document.xml | awk '/uncompressed size/ {print $3; exit}')
  /usr/bin/time -f '%e %U %S' -o "$work/time$n" \
    soffice --headless -env:UserInstallation=file://$profile --convert-to pdf --outdir "$work" "$work/r$n.docx" >/dev/null 2>&1
  pages=$(pdfinfo "$work/r$n.pdf" | awk '/^Pages:/ {print $2}')
  read -r wall user system <"$work/time$n"
  printf '%-10s %-6s %-14s %-8s %s\n' "$n" "$pages" "$xml" "$wall" "$(echo "$user + $system" | bc)"
done
rm -rf "$profile"
echo "reports and PDFs in $work"
