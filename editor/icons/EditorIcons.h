#pragma once
// The editor's pictures, drawn by the project and built into the program.
#include <QIcon>

class ImageList;

// Fills the image list with the twelve 16 x 16 command icons in their order.
void LoadEditorIcons(ImageList& list);
// The program's icon at 16, 32, 48 and 256 pixels.
QIcon ProgramIcon();
