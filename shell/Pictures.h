#pragma once
// The program's own pictures, drawn rather than shipped.

#include <QPixmap>
#include <QSize>

// The program's picture: a small puzzle board.
QPixmap ProgramPicture(int side);
// The success window's picture.
QPixmap SuccessPicture(QSize size);
