// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Makes the controls known to Qt's accessibility: the grids as tables of cells, the
// status bar with its panels, a form as a window. The application object installs
// the factory once, at its start; later calls do nothing. Until an assistive
// technology asks, the factory is never called and costs nothing. The interfaces in
// this folder depend on the controls; the controls know nothing of them and
// announce their own changes with QAccessibleEvents.

void installAccessibleFactory();
