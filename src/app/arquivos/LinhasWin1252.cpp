#include "app/arquivos/LinhasWin1252.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "app/arquivos/ErroArquivo.h"
#include "app/dados/uWin1252.h"

namespace arquivos {

namespace {
// Lines are gathered and handed to the file in blocks of about this size.
constexpr qsizetype kBloco = 1 << 16;
}  // namespace

LinhasWin1252::LinhasWin1252(Destino destino, QByteArray fimDeLinha)
    : destino_(std::move(destino)), fimDeLinha_(std::move(fimDeLinha)) {
  bloco_.reserve(kBloco + 1024);
}

void LinhasWin1252::escreve(QStringView linha) {
  // Encoded in place at the end of the block; a line refused leaves the block as it was.
  const qsizetype antes = bloco_.size();
  bloco_.resize(antes + linha.size());
  const qsizetype falha = win1252::codificar(linha, bloco_.data() + antes);
  if (falha >= 0) {
    bloco_.truncate(antes);
    throw ErroArquivo(QStringLiteral("Atenção, linha %1 do arquivo: %2")
                          .arg(linhas_ + 1)
                          .arg(win1252::mensagemNaoRepresentavel(linha, falha)));
  }
  bloco_ += fimDeLinha_;
  ++linhas_;
  if (bloco_.size() >= kBloco) descarrega();
}

void LinhasWin1252::escreve(QStringView inicio, const QStringList& valores, QStringView separador,
                            QStringView fim) {
  qsizetype tamanho = inicio.size() + fim.size() + fimDeLinha_.size();
  if (!valores.isEmpty()) tamanho += (valores.size() - 1) * separador.size();
  for (const QString& v : valores)
    tamanho += v.size();
  const qsizetype antes = bloco_.size();
  bloco_.resize(antes + tamanho);
  char* p = bloco_.data() + antes;
  const auto poe = [&p](QStringView parte) {
    // Plain ASCII, nearly every character of every line, is copied here, four characters at a
    // time while they last; the rest is encoded.
    const char16_t* c = parte.utf16();
    const qsizetype n = parte.size();
    qsizetype k = 0;
    if constexpr (std::endian::native == std::endian::little) {
      for (; k + 4 <= n; k += 4) {
        std::uint64_t q;
        std::memcpy(&q, c + k, sizeof q);
        if (q & 0xFF80FF80FF80FF80u) break;
        p[k] = char(q);
        p[k + 1] = char(q >> 16);
        p[k + 2] = char(q >> 32);
        p[k + 3] = char(q >> 48);
      }
    }
    while (k < n && c[k] < 0x80) {
      p[k] = char(c[k]);
      ++k;
    }
    if (k < n && win1252::codificar(parte.sliced(k), p + k) >= 0) return false;
    p += n;
    return true;
  };
  bool inteira = poe(inicio);
  for (qsizetype i = 0; inteira && i < valores.size(); ++i)
    inteira = (i == 0 || poe(separador)) && poe(valores[i]);
  if (!inteira || !poe(fim)) {
    // Refused as the whole line is, naming the character's place in it.
    bloco_.truncate(antes);
    escreve(inicio.toString() + valores.join(separador) + fim.toString());
    return;
  }
  std::copy(fimDeLinha_.cbegin(), fimDeLinha_.cend(), p);
  ++linhas_;
  if (bloco_.size() >= kBloco) descarrega();
}

void LinhasWin1252::descarrega() {
  if (bloco_.isEmpty()) return;
  destino_(bloco_);
  // Emptied, its room kept for the next block (a destination that kept a share of it leaves
  // the room to it).
  bloco_.resize(0);
  if (bloco_.capacity() < kBloco) bloco_.reserve(kBloco + 1024);
}

}  // namespace arquivos
