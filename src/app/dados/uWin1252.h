#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "app/dados/ErroFolha.h"

// Windows-1252 is the code page of the database (WIN1252) and of every text file the
// system writes. Qt's own codec substitutes characters it cannot map without telling, so
// we keep our own table and make the unmappable case explicit.
namespace win1252 {

// Decodes Windows-1252 bytes. Every byte maps to one character; the five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same
// number, as Windows does, so a decode-encode round trip never loses a byte.
QString decodificar(const char* dados, qsizetype tamanho);
inline QString decodificar(const QByteArray& dados) {
  return decodificar(dados.constData(), dados.size());
}

// Byte for one character, or -1 when Windows-1252 has no such character.
int byteDe(char16_t c);

// Encodes into `saida` (replacing its content). Returns the position in `texto` of the
// first character that cannot be encoded, or -1 when everything was encoded.
qsizetype codificar(QStringView texto, QByteArray& saida);
// The same into `saida`, which has room for one byte per character of `texto`; what follows
// a character that cannot be encoded is left unwritten.
qsizetype codificar(QStringView texto, char* saida);

// Encodes or throws ErroCodificacao naming the character and its position.
QByteArray codificarOuFalhar(QStringView texto);

// Encodes, writing `substituto` for each character the code page lacks. For files whose
// layout says what to do with such characters; the database never takes this path.
QByteArray codificarSubstituindo(QStringView texto, char substituto = '?');

// The order in which the database sorts its texts (WIN1252, default collation): trailing
// spaces left out ("A" and "A " are equal), then byte by byte, a text before any longer one
// it begins. A character the code page lacks sorts after every byte. Negative, zero or
// positive.
int comparaComoOBanco(QStringView a, QStringView b);

// True when every character of the text exists in Windows-1252.
bool representavel(QStringView texto);

class ErroCodificacao : public ErroFolha {
 public:
  explicit ErroCodificacao(const QString& texto) : ErroFolha(texto) {}
};

// Message used when a character cannot be encoded.
QString mensagemNaoRepresentavel(QStringView texto, qsizetype posicao);
// The character at `posicao` as the messages name it: "😀" (U+1F600, posição 3).
QString descreveCaractere(QStringView texto, qsizetype posicao);

}  // namespace win1252
