// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormAccessible.h"

#include "Form.h"

#include <QAccessible>

namespace {

// Answers only for a Form and returns null for anything else, so that Qt asks its other factories
// and builds its usual interface for every other object.
QAccessibleInterface *formFactory(const QString &, QObject *object)
{
    if (auto *form = qobject_cast<Form *>(object))
        return new FormAccessible(form);
    return nullptr;
}

} // namespace

FormAccessible::FormAccessible(Form *form)
    : QAccessibleWidget(form, QAccessible::Window)
{
}

void FormAccessible::install()
{
    // A function-local static is initialised once, so repeated calls install the factory a single
    // time.
    static const bool installed = [] {
        QAccessible::installFactory(formFactory);
        return true;
    }();
    Q_UNUSED(installed)
}
