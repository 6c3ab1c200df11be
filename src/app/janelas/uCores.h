#pragma once

#include <QColor>
#include <QString>
#include <optional>

// The colours of the report settings are stored as colour names ("clSilver", "clSkyBlue",
// ...), which the installations' settings files already hold. This is the one table that
// turns them into colours. Names compare without regard to case and may omit the "cl"
// prefix ("navy"); a colour without a name is a number written "$00BBGGRR" (blue, green,
// red) or in decimal. "clNone" and "clDefault" are no colour (an invalid QColor:
// transparent). Unknown text gives nullopt.
std::optional<QColor> CorPorNome(const QString& nome);

// As CorPorNome, with `padrao` for an unknown name.
QColor CorOuPadrao(const QString& nome, const QColor& padrao);

// The two colours the windows use by name: grey (clSilver) for what cannot be typed into,
// sky blue (clSkyBlue) for where typing goes.
inline const QColor kClSilver{0xC0, 0xC0, 0xC0};
inline const QColor kClSkyBlue{0xA6, 0xCA, 0xF0};
