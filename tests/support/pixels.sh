# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Comparing pictures with ImageMagick, for the shell tests.

# How many pixels of two pictures of one size differ. ImageMagick 6 prints the
# count alone ("12"); 7 follows it with the count normalised ("12 (0.0143)").
pixels_differing() { # a.png b.png
  local out
  out=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  echo "${out%% *}"
}

same_pixels() { # a.png b.png
  [[ $(pixels_differing "$1" "$2") == 0 ]]
}
