#!/usr/bin/env bash
# Renders the 32 x 32 window icon from its scalable drawing. Needs rsvg-convert
# (Debian package librsvg2-bin): ImageMagick's own renderer closes the curve.
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert --width 32 --height 32 --output quorv.png quorv.svg
