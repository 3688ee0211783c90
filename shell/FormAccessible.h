// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The accessible face of a Form: a window (a frame, to a screen reader), named by
// its caption, so that a reader finds the window its focus lies in, its title and
// its status bar. Everything else is the toolkit's own view of a widget.

#include <QAccessibleWidget>

class Form;

class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(Form *form);

    // Lets assistive technology meet every form through this interface. Once.
    static void install();
};
