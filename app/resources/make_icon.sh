#!/usr/bin/env bash
# Renders the 32 x 32 window icon from its scalable drawing (needs ImageMagick).
set -euo pipefail
cd "$(dirname "$0")"
convert -background none quorv.svg -resize 32x32 -strip PNG32:quorv.png
