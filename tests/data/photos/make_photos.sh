#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the photo fixtures of this directory once; they are committed, so the tests never run
# this. Needs Debian's ffmpeg and exiftool (libimage-exiftool-perl).
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

picture() { ffmpeg -loglevel error -y -f lavfi -i "testsrc=s=$2" -frames:v 1 "$1"; }
exif() { exiftool -q -overwrite_original "$@"; }

picture "$work/thumb.jpg" 32x24
# A camera's JPEG: JFIF, then EXIF with the date taken and a thumbnail.
picture taken.jpg 64x48
exif -Make=Canon -Model="EOS 5D" -DateTimeOriginal="2023:05:14 15:30:07" -CreateDate="2023:05:15 09:00:00" \
  "-ThumbnailImage<=$work/thumb.jpg" taken.jpg
# Big-endian EXIF, as some cameras write it; the date taken only in the first image
# directory, where TIFF/EP cameras put it.
picture taken-big-endian.jpg 64x48
exif -ExifByteOrder=Big-endian -Make=Nikon -DateTimeOriginal="2022:08:09 10:11:12" taken-big-endian.jpg
cp taken-big-endian.jpg taken-in-ifd0.jpg
exif -ExifIFD:DateTimeOriginal= -IFD0:DateTimeOriginal="2017:03:04 05:06:07" taken-in-ifd0.jpg
# EXIF without a date taken, and no EXIF at all.
picture exif-without-date.jpg 64x48
exif -Make=Canon -Model="EOS 5D" -ModifyDate="2020:01:02 03:04:05" exif-without-date.jpg
picture no-exif.jpg 64x48
# The other formats exiv2 reads, each with its own date.
picture taken.png 16x16
exif -DateTimeOriginal="2021:02:03 04:05:06" taken.png
# Larger than the first read, its directory behind the image data.
picture taken.tif 96x96
exif -DateTimeOriginal="2019:12:31 23:59:59" taken.tif
picture taken.webp 16x16
exif -DateTimeOriginal="2018:07:08 09:10:11" taken.webp
