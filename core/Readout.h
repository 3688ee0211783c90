// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The status-bar text that names a cell of the field: the row first, then the column.

#include <QString>

// "row <row>, column <col>" with plain signed decimals; (-1, -1) is "row -1, column -1".
QString readoutText(int col, int row);
