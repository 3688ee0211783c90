#pragma once
// Makes this folder's controls known to Qt's accessibility: the grids as tables of
// cells, the status bar with its panels. Every control that has an interface of its
// own calls installAccessibleFactory() when it is created; the first call installs
// the factory, later ones do nothing. Until an assistive technology asks, the
// factory is never called and costs nothing.

void installAccessibleFactory();
