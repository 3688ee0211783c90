// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Readout.h"

#include <QStringBuilder>

QString readoutText(int col, int row)
{
    return QStringLiteral("row ") % QString::number(row) % QStringLiteral(", column ") % QString::number(col);
}
