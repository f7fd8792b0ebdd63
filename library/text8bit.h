#pragma once

#include <QByteArrayView>
#include <QString>

// 8-bit text of list files, their names and the user library: UTF-8 when the
// bytes are valid UTF-8, else Windows-1252. A byte-order mark stays a character.
QString LIB_Decode8Bit(QByteArrayView bytes);
