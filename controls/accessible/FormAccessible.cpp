// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormAccessible.h"

#include "Form.h"

FormAccessible::FormAccessible(Form *form)
    : QAccessibleWidget(form, QAccessible::Window)
{
}
