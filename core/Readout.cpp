#include "Readout.h"

#include <QStringBuilder>

QString readoutText(int col, int row)
{
    return QStringLiteral("row ") % QString::number(row) % QStringLiteral(", column ") % QString::number(col);
}
