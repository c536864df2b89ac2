#pragma once
#include <QString>

namespace Chimora {

// The part of a name or message that the window shows. Laying out a run of characters with no
// place to break it costs time that grows with the square of its length (a million characters
// take minutes), so at most MaxCaracteresMostrados characters are shown, followed by "…" when
// the text is longer. The task file keeps the whole text.
inline constexpr qsizetype MaxCaracteresMostrados = 20000;
QString Texto_Mostrado(const QString& rsTexto);

} // namespace Chimora
