#include "returns/GeraDirf.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/CpfArquivo.h"
#include "app/arquivos/IdentificadoresArquivo.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "returns/AnoBase.h"
#include "returns/CampoBarras.h"
#include "returns/ConfereRetorno.h"
#include "returns/LogRetornos.h"

namespace dirf {

namespace {

constexpr int kCampos = 13;  // January to December, then the thirteenth salary
constexpr int kTamanhoNome = 60;
const QString kLeiaute = QStringLiteral("AT65HD8");
const QString kReceita = QStringLiteral("0561");

using Valores = std::array<Dinheiro, kCampos>;
// Per employee row, per record code, the thirteen accumulators.
using Acumulados = QHash<QString, QHash<QString, Valores>>;

// A "|" or a line break inside a value is written as a blank (CampoBarras) before the
// trailing blanks go.
QString semBrancosFinais(const QString& valor) {
  QString s = retornos::CampoBarras(valor);
  while (s.endsWith(u' '))
    s.chop(1);
  return s;
}

QString nome60(const QString& s) {
  return semBrancosFinais(s.left(kTamanhoNome));
}

// Every value goes through the same rule.
QString linha(QStringList campos) {
  for (QString& c : campos)
    c = retornos::CampoBarras(c);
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

// The year's lines of active months by employee row and record code; split into the months
// and the thirteenth salary below.
Acumulados leValores(bd::Transacao& t, int anoBase) {
  const QSet<QString>& codigos = codigosDirf();
  Acumulados r;
  const bd::Linhas linhas = t.consultar(
      QStringLiteral("SELECT F.IDSERVIDOR, F.MES, F.IDEVENTO, E.VINCULACAO_DIRF, F.N_VALOR "
                     "FROM FINANCEIRO F "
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
    r[l["IDSERVIDOR"].texto()][codigo][campo] += l["N_VALOR"].dinheiro();
  }
  return r;
}

// Whether a record code of the employee row would be written: the year paid him.
bool temRendimento(const QHash<QString, Valores>& porCodigo) {
  for (const Valores& v : porCodigo) {
    Dinheiro soma;
    for (const Dinheiro& d : v)
      soma += d;
    if (soma > Dinheiro{}) return true;
  }
  return false;
}

void soma(QHash<QString, Valores>& a, const QHash<QString, Valores>& b) {
  for (auto i = b.constBegin(); i != b.constEnd(); ++i)
    for (int c = 0; c < kCampos; ++c)
      a[i.key()][c] += i.value()[c];
}

bd::Linha leOrgao(bd::Transacao& t) {
  // A missing body reads as empty fields, which the checks refuse.
  return t
      .consultar(
          QStringLiteral("SELECT IDORGAO, ORGAO, CPF_GESTOR, DIRF_RESPONSAVEL_NOME, "
                         "DIRF_RESPONSAVEL_CPF, DIRF_RESPONSAVEL_DDD, DIRF_RESPONSAVEL_TELEFONE, "
                         "DIRF_RESPONSAVEL_RAMAL, DIRF_RESPONSAVEL_FAX, DIRF_RESPONSAVEL_EMAIL "
                         "FROM RDB$DATABASE LEFT JOIN ORGAO ON 1 = 1"))
      .first();
}

QStringList cabecalhos(const bd::Linha& orgao, const Pedido& p) {
  const auto c = [&](const char* nome) { return orgao[nome].texto(); };
  const QString n = QStringLiteral("N");
  return {
      linha({QStringLiteral("DIRF"), QString::number(p.anoBase + 1), QString::number(p.anoBase),
             p.retificadora, p.recibo, kLeiaute}),
      linha({QStringLiteral("RESPO"), arquivos::DigitosCpf(c("DIRF_RESPONSAVEL_CPF")),
             nome60(c("DIRF_RESPONSAVEL_NOME")), c("DIRF_RESPONSAVEL_DDD"),
             c("DIRF_RESPONSAVEL_TELEFONE"), c("DIRF_RESPONSAVEL_RAMAL"), c("DIRF_RESPONSAVEL_FAX"),
             semBrancosFinais(c("DIRF_RESPONSAVEL_EMAIL"))}),
      linha({QStringLiteral("DECPJ"), arquivos::DigitosCnpj(c("IDORGAO")),
             semBrancosFinais(c("ORGAO")), QStringLiteral("2"),
             arquivos::DigitosCpf(c("CPF_GESTOR")), n, n, n, n, n, n, n, n, QString()}),
      linha({QStringLiteral("IDREC"), kReceita}),
  };
}

// Where the body's identifiers are corrected.
const QString kOndeDirf = QStringLiteral("\"Órgão Público\", aba \"Responsável DIRF\"");

void confereOrgao(const bd::Linha& o, retornos::Pendencias& p) {
  p.doOrgao(QStringLiteral("CNPJ do órgão (\"Órgão Público\", campo \"CNPJ\")"),
            arquivos::ProblemaCnpj(o["IDORGAO"].texto()));
  p.doOrgao(QStringLiteral("CPF do responsável pela DIRF (%1, campo \"CPF\")").arg(kOndeDirf),
            arquivos::ProblemaCpf(o["DIRF_RESPONSAVEL_CPF"].texto()));
  p.doOrgao(QStringLiteral("CPF do gestor (%1, campo \"CPF Gestor\")").arg(kOndeDirf),
            arquivos::ProblemaCpf(o["CPF_GESTOR"].texto()));
}

// The alimony beneficiaries of every employee row, in their order.
using Dependentes = QHash<QString, QVector<bd::Linha>>;
Dependentes leDependentes(bd::Transacao& t) {
  Dependentes r;
  for (const bd::Linha& l : t.consultar(QStringLiteral(
           "SELECT IDSERVIDOR, IDDEPENDENTE, CPF_DEP, D_NASCIMENTO, DEPENDENTE, TIPO "
           "FROM DEPENDENTES WHERE PENSIONISTA = 'S' ORDER BY IDSERVIDOR, IDDEPENDENTE")))
    r[l["IDSERVIDOR"].texto()].append(l);
  return r;
}

// A CPF typed for a beneficiary must be right; none is written empty.
QString problemaDependente(const bd::Linha& d) {
  const QString cpf = d["CPF_DEP"].texto();
  if (cpf.trimmed().isEmpty() || !arquivos::DigitosCpf(cpf).isEmpty()) return {};
  return QStringLiteral("dependente %1 - %2 com %3")
      .arg(d["IDDEPENDENTE"].texto().trimmed(), d["DEPENDENTE"].texto().trimmed(),
           arquivos::ProblemaCpf(cpf));
}

QStringList infpa(const QVector<bd::Linha>& dependentes) {
  QStringList r;
  for (const bd::Linha& l : dependentes) {
    const QDate nascimento = l["D_NASCIMENTO"].nulo() ? QDate() : l["D_NASCIMENTO"].data();
    r << linha({QStringLiteral("INFPA"), arquivos::DigitosCpf(l["CPF_DEP"].texto()),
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

QDate dataDe(const bd::Linha& l, const char* coluna) {
  return l[coluna].nulo() ? QDate() : l[coluna].data();
}

retornos::ServidorNomeado nomeado(const bd::Linha& l) {
  return {l["IDSERVIDOR"].texto(), l["SERVIDOR"].texto()};
}

// The year an employee row belongs to: marked for the DIRF, admitted by the end of the year
// and not dismissed before its eve.
struct Ano {
  QDate fim, vespera;
  explicit Ano(int anoBase) : fim(anoBase, 12, 31), vespera(anoBase - 1, 12, 31) {}

  static bool marcado(const bd::Linha& l) { return l["DIRF"].texto().trimmed() == u"S"; }
  bool selecionado(const bd::Linha& l) const {
    const QDate adm = dataDe(l, "D_ADMISSAO"), dem = dataDe(l, "D_DEMISSAO");
    return marcado(l) && adm.isValid() && adm <= fim && (!dem.isValid() || dem >= vespera);
  }
  // Dates that make the row impossible; empty when they are sound.
  static QString problemaDatas(const bd::Linha& l) {
    const QDate adm = dataDe(l, "D_ADMISSAO"), dem = dataDe(l, "D_DEMISSAO");
    if (!adm.isValid()) return QStringLiteral("data de admissão não informada");
    if (dem.isValid() && dem < adm)
      return QStringLiteral("data de demissão %1 anterior à admissão %2")
          .arg(retornos::DataBr(dem), retornos::DataBr(adm));
    return {};
  }
  // Why a row with sound dates is not in the file.
  QString motivoFora(const bd::Linha& l) const {
    if (!marcado(l)) return QStringLiteral("não marcado para a DIRF no cadastro");
    const QDate adm = dataDe(l, "D_ADMISSAO"), dem = dataDe(l, "D_DEMISSAO");
    if (adm > fim)
      return QStringLiteral("admitido em %1, depois de %2")
          .arg(retornos::DataBr(adm), retornos::DataBr(fim));
    return QStringLiteral("demitido em %1, antes do ano %2")
        .arg(retornos::DataBr(dem))
        .arg(fim.year());
  }
};

// One person of the file: the CPF's digits and the employee rows of that CPF whose amounts
// it carries, the first one naming him.
struct Beneficiario {
  QString cpf;
  QVector<const bd::Linha*> vinculos;
  QHash<QString, Valores> valores;
};

// The beneficiaries of the year in CPF order (one per CPF's digits, named by his first
// selected row; his amounts are those of every row of that CPF the year paid), with the
// faults of the rows found on the way and the paid rows the selection leaves out.
struct Beneficiarios {
  QVector<Beneficiario> lista;
  QVector<retornos::Deixado> deixados;
};
Beneficiarios beneficiariosDoAno(const bd::Linhas& todos, const Ano& ano, const Acumulados& valores,
                                 retornos::Pendencias& pendencias) {
  const auto pago = [&valores](const bd::Linha& s) {
    return temRendimento(valores.value(s["IDSERVIDOR"].texto()));
  };
  Beneficiarios r;
  QVector<Beneficiario>& beneficiarios = r.lista;
  QHash<QString, qsizetype> porCpf;
  for (const bd::Linha& s : todos) {
    const bool selecionado = ano.selecionado(s);
    if (Ano::marcado(s) && (selecionado || pago(s)))
      pendencias.doServidor(nomeado(s), Ano::problemaDatas(s));
    if (!selecionado) continue;
    pendencias.doServidor(nomeado(s), arquivos::ProblemaCpf(s["CPF"].texto()));
    const QString cpf = arquivos::DigitosCpf(s["CPF"].texto());
    if (cpf.isEmpty()) continue;
    if (!porCpf.contains(cpf)) {
      porCpf.insert(cpf, beneficiarios.size());
      beneficiarios.append({cpf, {}, {}});
    }
    beneficiarios[porCpf.value(cpf)].vinculos.append(&s);
  }
  std::stable_sort(beneficiarios.begin(), beneficiarios.end(),
                   [](const Beneficiario& a, const Beneficiario& b) { return a.cpf < b.cpf; });
  porCpf.clear();
  for (qsizetype i = 0; i < beneficiarios.size(); ++i)
    porCpf.insert(beneficiarios[i].cpf, i);
  // The rows the year paid outside the selection: with a beneficiary's CPF their amounts are
  // his; the others are named in the end message.
  for (const bd::Linha& s : todos) {
    if (ano.selecionado(s) || !pago(s)) continue;
    const auto b = porCpf.constFind(arquivos::DigitosCpf(s["CPF"].texto()));
    if (b != porCpf.constEnd())
      beneficiarios[*b].vinculos.append(&s);
    else if (!Ano::marcado(s) || Ano::problemaDatas(s).isEmpty())
      r.deixados.append({nomeado(s), ano.motivoFora(s)});
  }
  QVector<retornos::ComIdentificador> comCpf;
  for (Beneficiario& b : beneficiarios)
    for (const bd::Linha* s : b.vinculos) {
      soma(b.valores, valores.value((*s)["IDSERVIDOR"].texto()));
      comCpf.append({b.cpf, (*s)["CPF"].texto(), nomeado(*s)});
    }
  // Two people under one CPF (a typing error) would be one beneficiary with both incomes.
  for (const QString& l : retornos::MesmoIdentificadorOutroNome(comCpf, QStringLiteral("CPF")))
    pendencias.deVarios(l);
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
               const Progresso& progresso, const retornos::ConfirmaSubstituir& confirma) {
  Resultado r;
  const auto recusa = [&r, &caminho](const QString& motivo) {
    qCWarning(lcRetornos).noquote() << "Arquivo" << caminho << "não gravado:" << motivo;
    r.mensagem = motivo;
    return r;
  };
  if (const QString m = retornos::RecusaAnoBase(QStringLiteral("DIRF"), p.anoBase, kAnoBasePadrao);
      !m.isEmpty())
    return recusa(m);
  const QString nomeArquivo = NomeArquivo(p.anoBase);
  const Ano ano(p.anoBase);
  bd::Transacao t(con);
  // Every employee row: the year's selection is taken here, and the rows it leaves out are
  // told when the year paid them.
  const bd::Linhas todos =
      t.consultar(QStringLiteral("SELECT IDSERVIDOR, CPF, SERVIDOR, DIRF, D_ADMISSAO, D_DEMISSAO "
                                 "FROM SERVIDORES ORDER BY CPF, IDSERVIDOR"));
  qsizetype selecionados = 0;
  for (const bd::Linha& s : todos)
    selecionados += ano.selecionado(s) ? 1 : 0;
  if (selecionados == 0) {
    r.mensagem = QStringLiteral(
        "Atenção, procedimento cancelado!\nNenhum servidor selecionado para geração da DIRF");
    return r;
  }
  const bd::Linha orgao = leOrgao(t);
  const Acumulados valores = leValores(t, p.anoBase);
  const Dependentes dependentes = leDependentes(t);
  retornos::Pendencias pendencias;
  confereOrgao(orgao, pendencias);
  const Beneficiarios ben = beneficiariosDoAno(todos, ano, valores, pendencias);
  const QVector<Beneficiario>& beneficiarios = ben.lista;
  for (const Beneficiario& b : beneficiarios)
    for (const bd::Linha& d : dependentes.value((*b.vinculos.first())["IDSERVIDOR"].texto()))
      pendencias.doServidor(nomeado(*b.vinculos.first()), problemaDependente(d));
  if (!pendencias.vazia()) return recusa(pendencias.recusa(nomeArquivo));
  if (!temEventoVinculado(t)) {
    r.mensagem = MensagemSemEventoVinculado();
    return r;
  }
  bool algumValor = false;
  for (const Beneficiario& b : beneficiarios)
    algumValor = algumValor || temRendimento(b.valores);
  if (!algumValor) return recusa(retornos::SemFolhaNoAno(nomeArquivo, selecionados, p.anoBase));
  if (confirma && !confirma(caminho)) return r;

  const QStringList inicio = cabecalhos(orgao, p);
  const int total = int(beneficiarios.size());
  const arquivos::ResultadoArquivo a =
      arquivos::gravaArquivo(caminho, [&](arquivos::ArquivoRegistros& f) {
        for (const QString& l : inicio)
          f.escreverLinha(l);
        for (int i = 0; i < total; ++i) {
          const Beneficiario& b = beneficiarios[i];
          const bd::Linha& primeiro = *b.vinculos.first();
          f.escreverLinha(
              linha({QStringLiteral("BPFDEC"), b.cpf, nome60(primeiro["SERVIDOR"].texto()),
                     QString(), QStringLiteral("N"), QStringLiteral("N")}));
          for (const QString& l : infpa(dependentes.value(primeiro["IDSERVIDOR"].texto())))
            f.escreverLinha(l);
          for (const QString& l : registrosValores(b.valores))
            f.escreverLinha(l);
          if (progresso) progresso(i + 1, total);
        }
        f.escreverLinha(QStringLiteral("FIMDIRF|"));
      });
  r.gravado = a.gravado;
  r.beneficiarios = a.gravado ? total : 0;
  if (!a.gravado) {
    r.mensagem = a.erro;
    return r;
  }
  r.mensagem = QStringLiteral("Arquivo %1 gerado com sucesso!").arg(nomeArquivo);
  if (const QString fora = retornos::ListaDeixados(
          QStringLiteral("Servidores com rendimento em %1 que não estão no arquivo:")
              .arg(p.anoBase),
          ben.deixados);
      !fora.isEmpty())
    r.mensagem += QStringLiteral("\n\n") + fora;
  return r;
}

arquivos::Catalogo Leiautes() {
  return {};
}

}  // namespace dirf
