#include "returns/GeraDirf.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/CpfArquivo.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "returns/AnoBase.h"
#include "returns/LogRetornos.h"

namespace dirf {

namespace {

constexpr int kCampos = 13;  // January to December, then the thirteenth salary
constexpr int kTamanhoNome = 60;
const QString kLeiaute = QStringLiteral("AT65HD8");
const QString kReceita = QStringLiteral("0561");

using Valores = std::array<Dinheiro, kCampos>;
// Per CPF (its digits), per record code, the thirteen accumulators.
using Acumulados = QHash<QString, QHash<QString, Valores>>;

QString semBrancosFinais(QString s) {
  while (s.endsWith(u' '))
    s.chop(1);
  return s;
}

QString nome60(const QString& s) {
  return semBrancosFinais(s.left(kTamanhoNome));
}

QString linha(const QStringList& campos) {
  return campos.join(u'|') + u'|';
}

bool eventoDecimo(const QString& evento) {
  static const QSet<QString> decimo = {QStringLiteral("200"), QStringLiteral("994"),
                                       QStringLiteral("995"), QStringLiteral("996")};
  return decimo.contains(evento.trimmed());
}

const QSet<QString>& codigosDirf() {
  static const QSet<QString> codigos = [] {
    QSet<QString> s;
    for (const char* c : kCodigos)
      s.insert(QString::fromLatin1(c));
    return s;
  }();
  return codigos;
}

// Whether some event feeds a record code: without one the file would hold no amount.
bool temEventoVinculado(bd::Transacao& t) {
  for (const bd::Linha& l : t.consultar(QStringLiteral(
           "SELECT DISTINCT TRIM(VINCULACAO_DIRF) FROM EVENTOS WHERE VINCULACAO_DIRF IS NOT NULL")))
    if (codigosDirf().contains(l[0].texto())) return true;
  return false;
}

// The year's lines of active months with their CPF and record code; split into the months
// and the thirteenth salary below.
Acumulados leValores(bd::Transacao& t, int anoBase) {
  const QSet<QString>& codigos = codigosDirf();
  Acumulados r;
  const bd::Linhas linhas = t.consultar(
      QStringLiteral("SELECT S.CPF, F.MES, F.IDEVENTO, E.VINCULACAO_DIRF, F.N_VALOR "
                     "FROM FINANCEIRO F JOIN SERVIDORES S ON S.IDSERVIDOR = F.IDSERVIDOR "
                     "JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES "
                     "AND M.ANO = F.ANO JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO "
                     "WHERE F.ANO = :ANO AND M.SITUACAO = 'ATIVO'"),
      {{QStringLiteral("ANO"), QString::number(anoBase)}});
  for (const bd::Linha& l : linhas) {
    const QString codigo = l["VINCULACAO_DIRF"].texto().trimmed();
    if (!codigos.contains(codigo)) continue;
    bool ok = false;
    const int mes = l["MES"].texto().trimmed().toInt(&ok);
    if (!ok) continue;
    // The thirteenth salary's events count in its column from any period of the year, the
    // other events of period 13 too; complementary periods never count.
    int campo = -1;
    if (eventoDecimo(l["IDEVENTO"].texto()) ? mes >= 1 && mes <= 13 : mes == 13)
      campo = 12;
    else if (!eventoDecimo(l["IDEVENTO"].texto()) && mes >= 1 && mes <= 12)
      campo = mes - 1;
    if (campo < 0) continue;
    r[arquivos::DigitosCpf(l["CPF"].texto())][codigo][campo] += l["N_VALOR"].dinheiro();
  }
  return r;
}

QStringList cabecalhos(bd::Transacao& t, const Pedido& p) {
  const bd::Linhas orgao = t.consultar(QStringLiteral(
      "SELECT IDORGAO, ORGAO, CPF_GESTOR, DIRF_RESPONSAVEL_NOME, DIRF_RESPONSAVEL_CPF, "
      "DIRF_RESPONSAVEL_DDD, DIRF_RESPONSAVEL_TELEFONE, DIRF_RESPONSAVEL_RAMAL, "
      "DIRF_RESPONSAVEL_FAX, DIRF_RESPONSAVEL_EMAIL FROM ORGAO"));
  // A missing body leaves its fields empty.
  const auto c = [&](const char* nome) {
    return orgao.isEmpty() ? QString() : orgao.first()[nome].texto();
  };
  const QString n = QStringLiteral("N");
  return {
      linha({QStringLiteral("DIRF"), QString::number(p.anoBase + 1), QString::number(p.anoBase),
             p.retificadora, p.recibo, kLeiaute}),
      linha({QStringLiteral("RESPO"), SomenteNumeros(c("DIRF_RESPONSAVEL_CPF")),
             nome60(c("DIRF_RESPONSAVEL_NOME")), c("DIRF_RESPONSAVEL_DDD"),
             c("DIRF_RESPONSAVEL_TELEFONE"), c("DIRF_RESPONSAVEL_RAMAL"), c("DIRF_RESPONSAVEL_FAX"),
             semBrancosFinais(c("DIRF_RESPONSAVEL_EMAIL"))}),
      linha({QStringLiteral("DECPJ"), SomenteNumeros(c("IDORGAO")), semBrancosFinais(c("ORGAO")),
             QStringLiteral("2"), SomenteNumeros(c("CPF_GESTOR")), n, n, n, n, n, n, n, n,
             QString()}),
      linha({QStringLiteral("IDREC"), kReceita}),
  };
}

QStringList dependentes(bd::Transacao& t, const QString& idServidor) {
  QStringList r;
  const bd::Linhas linhas =
      t.consultar(QStringLiteral("SELECT CPF_DEP, D_NASCIMENTO, DEPENDENTE, TIPO FROM DEPENDENTES "
                                 "WHERE IDSERVIDOR = :ID AND PENSIONISTA = 'S' "
                                 "ORDER BY IDDEPENDENTE"),
                  {{QStringLiteral("ID"), idServidor}});
  for (const bd::Linha& l : linhas) {
    const QDate nascimento = l["D_NASCIMENTO"].nulo() ? QDate() : l["D_NASCIMENTO"].data();
    r << linha({QStringLiteral("INFPA"), SomenteNumeros(l["CPF_DEP"].texto()),
                nascimento.isValid() ? nascimento.toString(QStringLiteral("yyyyMMdd")) : QString(),
                nome60(l["DEPENDENTE"].texto()), Dependencia(l["TIPO"].texto())});
  }
  return r;
}

QStringList registrosValores(const QHash<QString, Valores>& porCodigo) {
  QStringList r;
  for (const char* c : kCodigos) {
    const auto v = porCodigo.constFind(QString::fromLatin1(c));
    if (v == porCodigo.constEnd()) continue;
    Dinheiro soma;
    QStringList campos{QString::fromLatin1(c)};
    for (const Dinheiro& d : *v) {
      soma += d;
      campos << TextoValor(d);
    }
    if (soma > Dinheiro{}) r << linha(campos);
  }
  return r;
}

}  // namespace

QString MensagemSemEventoVinculado() {
  return QStringLiteral(
      "Atenção, procedimento cancelado!\nNenhum evento está vinculado à DIRF: escolha o código "
      "de cada evento em \"Financeiro\" > \"Eventos\", campo \"Vínculação DIRF\".");
}

QString NomeArquivo(int anoBase) {
  return QStringLiteral("DIRF%1.TXT").arg(anoBase + 1);
}

QString TextoValor(Dinheiro valor) {
  return valor > Dinheiro{} ? QString::number(valor.centavos()) : QString();
}

QString Dependencia(const QString& tipo) {
  const QString t = tipo.trimmed();
  if (t == u"CONJUGE") return QStringLiteral("03");
  if (t == u"FILHO") return QStringLiteral("04");
  if (t == u"PAI" || t == u"MAE") return QStringLiteral("08");
  if (t == u"NETO" || t == u"SOBRINHO" || t == u"OUTROS") return QStringLiteral("10");
  return {};
}

Resultado Gera(bd::Conexao& con, const Pedido& p, const QString& caminho,
               const Progresso& progresso) {
  Resultado r;
  const auto recusa = [&r, &caminho](const QString& motivo) {
    qCWarning(lcRetornos).noquote() << "Arquivo" << caminho << "não gravado:" << motivo;
    r.mensagem = motivo;
    return r;
  };
  if (const QString m = retornos::RecusaAnoBase(QStringLiteral("DIRF"), p.anoBase, kAnoBasePadrao);
      !m.isEmpty())
    return recusa(m);
  bd::Transacao t(con);
  // Bonds admitted by the end of the year and not dismissed before its eve, one row each,
  // a person's bonds next to each other.
  const bd::Linhas servidores = t.consultar(
      QStringLiteral("SELECT IDSERVIDOR, CPF, SERVIDOR FROM SERVIDORES "
                     "WHERE D_ADMISSAO <= :FIM AND (D_DEMISSAO IS NULL OR D_DEMISSAO >= :DEM) "
                     "AND DIRF = 'S' ORDER BY CPF, IDSERVIDOR"),
      {{QStringLiteral("FIM"), QDate(p.anoBase, 12, 31)},
       {QStringLiteral("DEM"), QDate(p.anoBase - 1, 12, 31)}});
  if (servidores.isEmpty()) {
    r.mensagem = QStringLiteral(
        "Atenção, procedimento cancelado!\nNenhum servidor selecionado para geração da DIRF");
    return r;
  }
  // One beneficiary per person: without a valid CPF, people would merge or vanish.
  if (const QString m = arquivos::RecusaCpf(servidores, QStringLiteral("IDSERVIDOR"),
                                            QStringLiteral("SERVIDOR"), QStringLiteral("CPF"));
      !m.isEmpty())
    return recusa(m);
  if (!temEventoVinculado(t)) {
    r.mensagem = MensagemSemEventoVinculado();
    return r;
  }
  // A person's bonds next to each other, however each CPF is punctuated.
  QVector<std::pair<QString, const bd::Linha*>> porCpf;
  for (const bd::Linha& s : servidores)
    porCpf.append({arquivos::DigitosCpf(s["CPF"].texto()), &s});
  std::stable_sort(porCpf.begin(), porCpf.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const QStringList inicio = cabecalhos(t, p);
  const Acumulados valores = leValores(t, p.anoBase);
  const int total = int(porCpf.size());
  const arquivos::ResultadoArquivo a =
      arquivos::gravaArquivo(caminho, [&](arquivos::ArquivoRegistros& f) {
        for (const QString& l : inicio)
          f.escreverLinha(l);
        int i = 0;
        while (i < total) {
          const QString cpf = porCpf[i].first;
          const bd::Linha& primeiro = *porCpf[i].second;
          f.escreverLinha(
              linha({QStringLiteral("BPFDEC"), cpf, nome60(primeiro["SERVIDOR"].texto()), QString(),
                     QStringLiteral("N"), QStringLiteral("N")}));
          for (const QString& l : dependentes(t, primeiro["IDSERVIDOR"].texto()))
            f.escreverLinha(l);
          for (const QString& l : registrosValores(valores.value(cpf)))
            f.escreverLinha(l);
          ++r.beneficiarios;
          // The person's other bonds: their amounts are already in the CPF's sums.
          do {
            ++i;
            if (progresso) progresso(i, total);
          } while (i < total && porCpf[i].first == cpf);
        }
        f.escreverLinha(QStringLiteral("FIMDIRF|"));
      });
  r.gravado = a.gravado;
  r.mensagem = a.gravado
                   ? QStringLiteral("Arquivo %1 gerado com sucesso!").arg(NomeArquivo(p.anoBase))
                   : a.erro;
  return r;
}

}  // namespace dirf
