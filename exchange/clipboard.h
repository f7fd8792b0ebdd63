#pragma once

#include "expected.h"

#include <QImage>
#include <QString>
#include <optional>

// Each fails with the reason the clipboard could not be used.
Expected<void, QString> CLIP_Clear();
Expected<void, QString> CLIP_PutText(const QString& text);
Expected<void, QString> CLIP_PutGraph(const QImage& picture, const QString& equation);

// The clipboard's text when it holds text, nothing when it holds none.
Expected<std::optional<QString>, QString> CLIP_Text();
