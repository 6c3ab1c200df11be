#include "app/nucleo/uConfiguracoesNumericas.h"

#include <QDir>
#include <QRegularExpression>
#include <cstdlib>
#include <limits>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/dados/EsperaConexao.h"
#include "app/dados/EsperaResposta.h"
#include "app/nucleo/LogNucleo.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uIniWindows.h"

namespace {

constexpr int kMenor = std::numeric_limits<int>::min();
constexpr int kMaior = std::numeric_limits<int>::max();
using bd::ParametrosConexao;

// A consignment lender with base code b owns the events b + 1 .. b + 10, codes of three
// digits.
constexpr int kBaseConsignadoMaxima = 999 - 10;

constexpr FaixaConfiguracao kFaixas[] = {
    // The installation code names its profile: any whole number.
    {"clientes.ini", "codigo", kMenor, kMaior, ForaDaFaixa::Recusa, false},
    {"clientes.ini", "web", kMenor, kMaior, ForaDaFaixa::Recusa, true},
    {"clientes.ini", "rede", kMenor, kMaior, ForaDaFaixa::Recusa, true},
    // Seconds of the engine's lock time-out: it refuses every transaction beyond its limit.
    {"clientes.ini", "espera_bloqueio", ParametrosConexao::kEsperaBloqueioMinima,
     ParametrosConexao::kEsperaBloqueioMaxima, ForaDaFaixa::Limita, false},
    // Seconds the attachment waits for a server that does not answer.
    {"clientes.ini", "espera_conexao", bd::kEsperaConexaoMinima, bd::kEsperaConexaoMaxima,
     ForaDaFaixa::Limita, false},
    // Seconds a call into the database waits before the clerk is asked whether to go on.
    {"clientes.ini", "espera_resposta", bd::kEsperaRespostaMinima, bd::kEsperaRespostaMaxima,
     ForaDaFaixa::Limita, false},
    {"perfis.ini", "MesDe30Dias", kMenor, kMaior, ForaDaFaixa::Recusa, true},
    {"perfis.ini", "DecimoAniversarioPadrao", kMenor, kMaior, ForaDaFaixa::Recusa, true},
    {"perfis.ini", "NSAAutomatico", kMenor, kMaior, ForaDaFaixa::Recusa, true},
    {"perfis.ini", "EventoConsignadoBB", 0, kBaseConsignadoMaxima, ForaDaFaixa::Recusa, false},
    {"perfis.ini", "EventoConsignadoCaixa", 0, kBaseConsignadoMaxima, ForaDaFaixa::Recusa, false},
    {"perfis.ini", "EventoConsignadoBradesco", 0, kBaseConsignadoMaxima, ForaDaFaixa::Recusa,
     false},
    {"perfis.ini", "EventoConsignadoBradescoFinanciamento", 0, kBaseConsignadoMaxima,
     ForaDaFaixa::Recusa, false},
    {"perfis.ini", "EventoConsignadoBMG", 0, kBaseConsignadoMaxima, ForaDaFaixa::Recusa, false},
    {"perfis.ini", "EventoConsignadoBV", 0, kBaseConsignadoMaxima, ForaDaFaixa::Recusa, false},
};

const QRegularExpression kDecimal(QStringLiteral("^\\s*([+-]?)\\d+\\s*$"));

const FaixaConfiguracao& faixaDe(const QString& chave) {
  for (const FaixaConfiguracao& f : kFaixas)
    if (chave.compare(QLatin1String(f.chave), Qt::CaseInsensitive) == 0) return f;
  qFatal("The numeric setting %s has no range", qPrintable(chave));
  std::abort();
}

}  // namespace

std::span<const FaixaConfiguracao> FaixasConfiguracao() {
  return kFaixas;
}

LeitorConfiguracao::LeitorConfiguracao(const IniWindows& ini, QString caminho, QStringList* avisos)
    : ini_(ini), caminho_(std::move(caminho)), avisos_(avisos) {}

void LeitorConfiguracao::avisa(const QString& secao, const QString& chave,
                               const QString& texto) const {
  const QString aviso = QStringLiteral("A configuração %1 (seção [%2] de %3) %4")
                            .arg(chave, secao, QDir::toNativeSeparators(caminho_), texto);
  qCWarning(lcNucleo).noquote() << aviso;
  if (avisos_) avisos_->append(aviso);
}

int LeitorConfiguracao::le(const QString& secao, const QString& chave, int padrao) const {
  const FaixaConfiguracao& f = faixaDe(chave);
  if (!ini_.temChave(secao, chave)) return padrao;
  const QString texto = ini_.lerTexto(secao, chave);
  const QString vale = QStringLiteral("vale \"%1\"").arg(texto);
  qint64 valor = 0;
  if (const std::optional<int> lido = IniWindows::inteiroWindows(texto)) {
    valor = *lido;
  } else if (const QRegularExpressionMatch m = kDecimal.match(texto); m.hasMatch()) {
    // A decimal number beyond 32 bits is a number out of every range, not a word.
    valor = m.captured(1) == u"-" ? qint64(kMenor) - 1 : qint64(kMaior) + 1;
  } else {
    avisa(secao, chave,
          QStringLiteral("%1, que não é um número inteiro: o sistema usa o padrão %2.")
              .arg(vale, QString::number(padrao)));
    return padrao;
  }
  if (valor >= f.minimo && valor <= f.maximo) return int(valor);
  if (f.foraDaFaixa == ForaDaFaixa::Recusa) {
    avisa(secao, chave,
          QStringLiteral("%1, fora da faixa de %2 a %3: o valor foi recusado, e o sistema usa o "
                         "padrão %4.")
              .arg(vale, QString::number(f.minimo), QString::number(f.maximo),
                   QString::number(padrao)));
    return padrao;
  }
  const bool abaixo = valor < f.minimo;
  const int limite = abaixo ? f.minimo : f.maximo;
  avisa(secao, chave,
        QStringLiteral("%1, %2 de %3: o sistema usa %3.")
            .arg(vale,
                 abaixo ? QStringLiteral("abaixo do mínimo") : QStringLiteral("acima do máximo"),
                 QString::number(limite)));
  return limite;
}

int LeitorConfiguracao::inteiro(const QString& secao, const QString& chave, int padrao) const {
  if (faixaDe(chave).logico) qFatal("The setting %s is a switch", qPrintable(chave));
  return le(secao, chave, padrao);
}

bool LeitorConfiguracao::logico(const QString& secao, const QString& chave, bool padrao) const {
  if (!faixaDe(chave).logico) qFatal("The setting %s is a number", qPrintable(chave));
  return le(secao, chave, padrao ? 1 : 0) != 0;
}

QString TextoAvisosConfiguracao(const QStringList& avisos) {
  if (avisos.isEmpty()) return {};
  return QStringLiteral("Atenção, configurações fora do que o sistema aceita:\n\n") +
         avisos.join(QStringLiteral("\n\n")) +
         QStringLiteral(
             "\n\nCorrija-as nesses arquivos; até lá o sistema segue com os valores "
             "indicados.");
}

void AvisaConfiguracao(const QStringList& avisos) {
  if (!avisos.isEmpty()) Atencao(TextoAvisosConfiguracao(avisos));
}
