#pragma once

// The program's icon among its resources (program.rc), every size in one group: the one Explorer
// and the taskbar show for the executable, and the one its window takes, e.g.
// LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, cx, cy, 0). A plain number,
// which the resource compiler reads too.
#define IDI_PROGRAM 1
