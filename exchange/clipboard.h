#pragma once

#include <QImage>
#include <QString>
#include <optional>

// Empty when the clipboard can be used, otherwise the reason it cannot.
QString CLIP_Unavailable();

// Each returns an empty text, or the reason the clipboard could not be used.
QString CLIP_Clear();
QString CLIP_PutText(const QString& text);
QString CLIP_PutGraph(const QImage& picture, const QString& equation);

// The clipboard's text when it holds text.
std::optional<QString> CLIP_Text();
