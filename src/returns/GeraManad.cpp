#include "returns/GeraManad.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <thread>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/DataNoFormato.h"
#include "app/arquivos/DatasVinculo.h"
#include "app/arquivos/RegistroLista.h"
#include "app/dados/Conexao.h"
#include "app/dados/Periodo.h"
#include "app/dados/Transacao.h"
#include "app/esquema/EventosSistema.h"
#include "app/nucleo/uIniWindows.h"
#include "returns/Competencias.h"
#include "returns/PreparaGravacao.h"
#include "returns/RegistrosSefip.h"

namespace manad {

namespace {

using arquivos::campo;
using arquivos::CampoLista;
using arquivos::Dono;
using arquivos::LeiauteLista;
using arquivos::Natureza;
using arquivos::RegistroLista;

const QString kCancelado = QStringLiteral("Procedimento Cancelado! \n\n");
// The state record 0000 writes when the installation profile has none.
const QString kUfPadrao = QStringLiteral("AL");

// The records of the file, each a field list: every value of the registers is read and
// checked by its field's kind, and the record writes a "|" or a line break inside a text as a
// blank. The body's CNPJ is read once, by record 0000, and repeated as it reads it in block K.
struct Registros {
  LeiauteLista r0000, r0001, r0100, r0990, k001, k050, k100, k150, k250, k300, k990, r9001, r9900,
      r9990, r9999;
};

LeiauteLista leiaute(const QString& tipo, QVector<CampoLista> campos) {
  campos.prepend(campo(QStringLiteral("REG")));
  return LeiauteLista(tipo, arquivos::Formato::BarrasEntre, std::move(campos));
}
CampoLista c(const char* nome) {
  return campo(QString::fromUtf8(nome));
}
// The registration as the register keys it: up to 8 digits. The lines of block K repeat it for
// each month and entry of the employee.
CampoLista matricula() {
  return c("matrícula").de(Natureza::Matricula).ate(8).repetida();
}
CampoLista dia(const char* nome) {
  return c(nome).emData(QStringLiteral("ddMMyyyy"));
}
// An amount: two decimals after a comma, no sign (the entry's type says credit or debit).
const arquivos::Quantia kValor = arquivos::Decimal(u',', arquivos::kDigitosDoCadastro, false);
CampoLista valor(const char* nome) {
  return c(nome).de(kValor);
}

const Registros& leiautes() {
  static const Registros l{
      leiaute(QStringLiteral("0000"),
              {c("OrgaoNome").de(Natureza::Nome), campo(kCampoCnpj).de(Natureza::Cnpj), c("CPF"),
               c("CEI"), c("NIT"), c("OrgaoUF").de(Natureza::Texto).opcional(kUfPadrao), c("IE"),
               c("OrgaoCodigoIBGE").de(Natureza::Ibge), c("IM"), c("SUFRAMA"), c("IND_CENTR"),
               dia("data inicial"), dia("data final"), c("COD_VER"), c("COD_FIN"), c("IND_ED")}),
      leiaute(QStringLiteral("0001"), {c("IND_MOV")}),
      // The analyst's data are the installation's, each of them optional; a telephone is
      // written as typed.
      leiaute(QStringLiteral("0100"),
              {c("nome").de(Natureza::Nome).opcional(), c("cargo").de(Natureza::Texto).opcional(),
               dia("data inicial"), dia("data final"), c("cnpj").de(Natureza::Cnpj).opcional(),
               c("cpf").de(Natureza::Cpf).opcional(),
               c("telefone").de(Natureza::Telefone).escrito(arquivos::Saida::Guardado).opcional(),
               c("fax").de(Natureza::Telefone).escrito(arquivos::Saida::Guardado).opcional(),
               c("email").de(Natureza::Texto).opcional()}),
      leiaute(QStringLiteral("0990"), {c("QTD_LIN_0")}),
      leiaute(QStringLiteral("K001"), {c("IND_MOV")}),
      // One row per bond: the bonds of one person share his CPF, two people never do.
      leiaute(QStringLiteral("K050"),
              {c("CNPJ"), c("DT_INC_ALT"), matricula(), c("CPF").de(Natureza::Cpf).chaveDaPessoa(),
               c("PIS").de(Natureza::Pis).opcional(), c("COD_CATEG"), c("nome").de(Natureza::Nome),
               dia("data de nascimento").opcional(), dia("data de admissão").opcional(),
               dia("data de demissão").opcional(), c("IND_VINC"), c("TIPO_ATO_NOM"),
               c("NM_ATO_NOM"), c("DT_ATO_NOM")}),
      leiaute(QStringLiteral("K100"), {c("DT_INC_ALT"), c("COD_LTC"), c("CNPJ"),
                                       c("nome da locação").de(Natureza::Nome), c("CNPJ_CEI_TOM")}),
      leiaute(QStringLiteral("K150"), {c("CNPJ"), c("DT_INC_ALT"), c("COD_RUBRICA"),
                                       c("nome do evento").de(Natureza::Nome)}),
      leiaute(QStringLiteral("K250"),
              {c("CNPJ"), c("IND_FL"), c("COD_LTC"), matricula(), c("DT_COMP"), c("DT_PGTO"),
               c("CBO do cargo").de(Natureza::Cbo).opcional(), c("COD_OCORR"),
               c("cargo").de(Natureza::Texto).opcional(), c("QTD_DEP_IR"), c("QTD_DEP_SF"),
               valor("VL_BASE_IRRF"), valor("VL_BASE_PS")}),
      leiaute(QStringLiteral("K300"),
              {c("CNPJ"), c("IND_FL"), c("COD_LTC"), matricula(), c("DT_COMP"), c("COD_RUBR"),
               valor("VLR_RUBR"), c("IND_RUBR"), c("IND_BASE_IRRF"), c("IND_BASE_PS")}),
      leiaute(QStringLiteral("K990"), {c("QTD_LIN_K")}),
      leiaute(QStringLiteral("9001"), {c("IND_MOV")}),
      leiaute(QStringLiteral("9900"), {c("REG_BLC"), c("QTD_REG_BLC")}),
      leiaute(QStringLiteral("9990"), {c("QTD_LIN_9")}),
      leiaute(QStringLiteral("9999"), {c("QTD_LIN")}),
  };
  return l;
}

// Where the clerk corrects what the records found wrong.
const Dono& donoAnalista() {
  static const Dono d = Dono::Cadastro(QStringLiteral("clientes.ini, seção [manad]"));
  return d;
}
Dono donoCadastro(const char* cadastro, const QString& codigo) {
  return Dono::Cadastro(
      QStringLiteral("%1, código %2").arg(QString::fromUtf8(cadastro), codigo.trimmed()));
}

// A date as a date field of `l` writes it (empty for none), for a record given all its values
// in order.
QString emData(const LeiauteLista& l, const char* campo, const QDate& dia) {
  return dia.isValid() ? arquivos::DataNoFormato(
                             dia, l.campos().at(l.indice(QString::fromUtf8(campo))).formatoData)
                       : QString();
}

// A record of the layout, its type already given.
RegistroLista novo(const LeiauteLista& l, const Dono& dono = {}) {
  RegistroLista r(l, dono);
  r.valor(0, l.nome());
  return r;
}

// A text held in memory of its own (a literal has none): a record knows it again when it
// comes back on the next line and does not read it anew.
QString proprio(const QString& t) {
  return QString(t.constData(), t.size());
}

// `campo` given `valor`, unless it already holds that very text (the line before gave it).
void iguala(QString& campo, const QString& valor) {
  if (!arquivos::MesmoTexto(campo, valor)) campo = valor;
}

// `valor` as the text kept in `anterior` when it is the same as the last one: the lines of one
// employee repeat his values, which their record then reads once.
const QString& comoAnterior(QString& anterior, const QString& valor) {
  if (valor != anterior || valor.isNull() != anterior.isNull()) anterior = valor;
  return anterior;
}

QString contagem(qsizetype n) {
  return QString::number(n);
}

// The employee's SEFIP category as the SEFIP reads it ("1" and "01 - EMPREGADO" are "01"); one
// missing or not a code of two digits is written empty and named.
QString categoria(const Empregado& e, const Dono& dono, arquivos::ListaProblemas& lista) {
  const QString guardada = arquivos::SemControles(e.categoria).trimmed();
  const QString codigo = sefip::CodigoDaCategoria(guardada);
  const bool doisDigitos = codigo.size() == 2 && codigo[0].isDigit() && codigo[1].isDigit();
  if (doisDigitos) return codigo;
  lista.anota(
      dono,
      (guardada.isEmpty() ? QStringLiteral("categoria SEFIP não informada")
                          : QStringLiteral("categoria SEFIP \"%1\" não é um código de dois dígitos")
                                .arg(guardada)) +
          QStringLiteral(": COD_CATEG vazio no registro K050"),
      arquivos::Gravidade::Aviso);
  return {};
}

// The dates of the bond K050 carries. A missing admission goes empty, and a date that cannot be
// true beside the admission (a dismissal before it, often one a returning employee's record
// kept; a birth on or after it) is written empty: each is named with its employee and the
// dates as stored, as a missing category is, and the file is written.
arquivos::DatasVinculo datasDoVinculo(const Empregado& e, const Dono& dono,
                                      arquivos::ListaProblemas& lista) {
  arquivos::DatasVinculo d{e.nascimento, e.admissao, e.demissao};
  for (const arquivos::ProblemaDaData& p : arquivos::ProblemasDasDatas(d, false)) {
    const char* campo = "data de admissão";
    if (p.data == arquivos::DataDoVinculo::Admissao) {
      d.admissao = {};
    } else if (p.data == arquivos::DataDoVinculo::Nascimento) {
      d.nascimento = {};
      campo = "data de nascimento";
    } else if (p.data == arquivos::DataDoVinculo::Demissao) {
      d.demissao = {};
      campo = "data de demissão";
    }
    lista.anota(
        dono, p.texto + QStringLiteral(": %1 vazia no registro K050").arg(QString::fromUtf8(campo)),
        arquivos::Gravidade::Aviso);
  }
  return d;
}

// A period whose lines go without their competence (DT_COMP): a complementary payroll whose
// "Mês SEFIP" and "Ano SEFIP" Parâmetros does not give.
void anotaSemCompetencia(const QString& folha, arquivos::ListaProblemas& lista) {
  lista.anota(Dono::Cadastro(QStringLiteral("Parâmetros")),
              QStringLiteral("a folha %1 não tem \"Mês SEFIP\" e \"Ano SEFIP\": DT_COMP vazio "
                             "nos registros K250 e K300 dela")
                  .arg(folha),
              arquivos::Gravidade::Aviso);
}

const char* const kEmpregados =
    "SELECT IDSERVIDOR, CPF, PISPASEP, SERVIDOR, D_NASCIMENTO, D_ADMISSAO, CATEGORIA_SEFIP, "
    "D_DEMISSAO FROM SERVIDORES ORDER BY IDSERVIDOR";
const char* const kLocacoes = "SELECT IDLOCACAO, LOCACAO FROM LOCACOES ORDER BY IDLOCACAO";
const char* const kRubricas = "SELECT IDEVENTO, EVENTO FROM EVENTOS ORDER BY IDEVENTO";
const char* const kInformacoes =
    "SELECT A.IDSERVIDOR, A.MES, A.IDLOCACAO, B.CBO, B.CARGO, A.ANO, S.OCORRENCIA FROM MENSAL A "
    "LEFT JOIN CARGOS B ON A.IDCARGO = B.IDCARGO "
    "LEFT JOIN SERVIDORES S ON S.IDSERVIDOR = A.IDSERVIDOR "
    "WHERE A.ANO >= :ANO1 AND A.ANO <= :ANO2 ORDER BY A.ANO, A.MES, A.IDSERVIDOR";
const char* const kLancamentos =
    "SELECT A.IDSERVIDOR, A.MES, A.IDEVENTO, A.TIPO, A.N_VALOR, C.IDLOCACAO, A.ANO, A.N_BASE, "
    "A.I_DEP_IR, A.I_DEP_IN FROM FINANCEIRO A "
    "LEFT JOIN MENSAL C ON A.IDSERVIDOR = C.IDSERVIDOR AND A.MES = C.MES AND A.ANO = C.ANO "
    "WHERE A.ANO >= :ANO1 AND A.ANO <= :ANO2 ORDER BY A.ANO, A.MES, A.IDSERVIDOR, A.IDEVENTO";

// One block of block K: reported at 0 of its rows, then after each line.
template <class T, class Linha>
void porBloco(Bloco bloco, const QVector<T>& linhas, const Progresso& progresso, Linha linha) {
  const int total = int(linhas.size());
  if (progresso) progresso(bloco, 0, total);
  int feitos = 0;
  for (const T& x : linhas) {
    linha(x);
    if (progresso) progresso(bloco, ++feitos, total);
  }
}

}  // namespace

QString TipoPeriodo(const QString& mes) {
  const int m = leitura::LeMes(mes, leitura::Meses::DaFolha).value_or(0);
  if (m >= 1 && m <= Periodo::kUltimoMesDoAno) return QStringLiteral("1");
  if (m == Periodo::kDecimo) return QStringLiteral("2");
  return QStringLiteral("4");
}

QString Valor(Dinheiro valor) {
  return arquivos::Escrito(kValor, valor);
}

QString Competencia(const Periodo& periodo, const std::optional<Periodo>& sefip) {
  if (periodo.mensal()) return periodo.texto(Periodo::Forma::Junto);
  if (periodo.decimo()) return periodo.mm() + periodo.aaaa();
  if (periodo.complementar() && sefip && sefip->mensal())
    return sefip->texto(Periodo::Forma::Junto);
  return {};
}

std::pair<QString, QString> IndicadoresDeBase(const Incidencia& i, const QString& tipoPeriodo) {
  static const QString mes = QStringLiteral("1"), decimo = QStringLiteral("2"),
                       nenhuma = QStringLiteral("3");
  // The thirteenth salary's period is taxed by the month's events with the thirteenth in their
  // base: either base is the thirteenth's there.
  const bool periodoDecimo = tipoPeriodo == u"2";
  const auto indicador = [&](bool doMes, bool doDecimo) -> const QString& {
    if (doMes) return periodoDecimo ? decimo : mes;
    return doDecimo ? decimo : nenhuma;
  };
  return {indicador(i.irrf, i.irrfDecimo), indicador(i.inss, i.inssDecimo)};
}

std::optional<QString> ConfereCabecalho(const Cabecalho& c) {
  if (!c.inicio.isValid() || !c.fim.isValid()) return kCancelado + QStringLiteral("Data Inválida!");
  if (c.inicio > c.fim) return kCancelado + QStringLiteral("periodo informado inválido.");
  const std::pair<const QString*, const char*> campos[] = {
      {&c.nomeArquivo, "Nome do Arquivo não informado."},
      {&c.cnpj, "CNPJ não informada."},
      {&c.orgao, "Órgão não informado."},
      {&c.codigoIbge, "Código Município no IBGE não informado."},
      {&c.responsavel, "Responsável não informado."},
      {&c.responsavelCpf, "CPF ou CNPJ do Responsável não informado."},
  };
  for (const auto& [valor, mensagem] : campos)
    if (valor->trimmed().isEmpty()) return kCancelado + QString::fromUtf8(mensagem);
  return std::nullopt;
}

Dono DonoOrgao() {
  return Dono::Cadastro(QStringLiteral("perfis.ini, perfil da instalação"));
}

std::optional<QString> ConfereFontes(const Cabecalho& c, const Fontes& f, const QString& arquivo) {
  const QString recusa =
      arquivos::EnsaiaArquivo(arquivo, [&](arquivos::ArquivoRegistros& a) { Escreve(c, f, a); });
  if (recusa.isEmpty()) return std::nullopt;
  return recusa;
}

void Escreve(const Cabecalho& c, const Fontes& f, arquivos::ArquivoRegistros& arquivo,
             const Progresso& progresso) {
  const Registros& l = leiautes();
  qsizetype escritas = 0;
  const auto poe = [&](const RegistroLista& r) {
    arquivo.escrever(r);
    ++escritas;
  };
  const QString um = proprio(QStringLiteral("1"));
  RegistroLista r0000 = novo(l.r0000, DonoOrgao());
  r0000.valores({l.r0000.nome(),
                 c.orgao,
                 c.cnpj,
                 {},
                 {},
                 {},
                 c.uf,
                 {},
                 c.codigoIbge,
                 {},
                 {},
                 um,
                 emData(l.r0000, "data inicial", c.inicio),
                 emData(l.r0000, "data final", c.fim),
                 kVersaoLeiaute,
                 c.finalidade.left(2),
                 QStringLiteral("2")});
  poe(r0000);
  if (arquivos::SemControles(c.uf).trimmed().isEmpty())
    arquivo.problemas().anota(
        DonoOrgao(),
        QStringLiteral("OrgaoUF não informado: escrito %1 no registro 0000").arg(kUfPadrao),
        arquivos::Gravidade::Aviso);
  // Block K repeats the body's CNPJ as record 0000 read it; a CNPJ it refused refuses the file.
  static const int campoCnpj = l.r0000.indice(kCampoCnpj);
  const QString cnpj = r0000.problemas().temRecusa() ? QString() : r0000.textos().at(campoCnpj);
  poe(novo(l.r0001).valor(1, QStringLiteral("0")));
  const Analista& a = c.analista;
  poe(novo(l.r0100, donoAnalista())
          .valores({l.r0100.nome(), a.nome, a.cargo, emData(l.r0100, "data inicial", c.inicio),
                    emData(l.r0100, "data final", c.fim), a.cnpj, a.cpf, a.telefone, a.fax,
                    a.email}));
  poe(novo(l.r0990).valor(1, QStringLiteral("4")));

  const qsizetype inicioK = escritas;
  poe(novo(l.k001).valor(1, QStringLiteral("0")));
  // Each employee's owner, made once for his lines of block K, and where he is by his code.
  QVector<Dono> donos;
  donos.reserve(f.empregados.size());
  QHash<QString, qsizetype> porCodigo;
  porCodigo.reserve(f.empregados.size());
  bool codigoRepetido = false;
  porBloco(Bloco::Empregados, f.empregados, progresso, [&](const Empregado& e) {
    const Dono dono = Dono::Servidor(e.codigo, e.nome);
    const QString codigo = e.codigo.trimmed();
    codigoRepetido = codigoRepetido || porCodigo.contains(codigo);
    porCodigo.insert(codigo, donos.size());
    donos.append(dono);
    const arquivos::DatasVinculo datas = datasDoVinculo(e, dono, arquivo.problemas());
    poe(novo(l.k050, dono)
            .valores({l.k050.nome(),
                      cnpj,
                      {},
                      e.codigo,
                      e.cpf,
                      e.pis,
                      categoria(e, dono, arquivo.problemas()),
                      e.nome,
                      emData(l.k050, "data de nascimento", datas.nascimento),
                      emData(l.k050, "data de admissão", datas.admissao),
                      emData(l.k050, "data de demissão", datas.demissao),
                      um,
                      QStringLiteral("4"),
                      {},
                      {}}));
  });
  porBloco(Bloco::Locacoes, f.locacoes, progresso, [&](const Locacao& x) {
    poe(novo(l.k100, donoCadastro("Locações", x.codigo))
            .valores({l.k100.nome(), {}, x.codigo, cnpj, x.nome, {}}));
  });
  porBloco(Bloco::Rubricas, f.rubricas, progresso, [&](const Rubrica& e) {
    poe(novo(l.k150, donoCadastro("Eventos", e.codigo))
            .valores({l.k150.nome(), cnpj, {}, e.codigo, e.nome}));
  });
  // The lines of one employee follow one another, and the employees of a month come in the
  // order of block K's first rows: his owner is found once for his lines, nearly always as the
  // one after the last.
  QString ultimo;
  Dono semCadastro;
  const Dono* dono = &semCadastro;
  qsizetype seguinte = 0;
  const auto servidor = [&](const QString& codigo) -> const Dono& {
    if (codigo != ultimo || ultimo.isNull()) {
      ultimo = codigo;
      qsizetype k = -1;
      if (!codigoRepetido && seguinte < f.empregados.size() &&
          f.empregados[seguinte].codigo == codigo)
        k = seguinte;
      else
        k = porCodigo.value(codigo.trimmed(), -1);
      if (k >= 0) {
        dono = &donos[k];
        seguinte = k + 1;
      } else {
        semCadastro = Dono::Servidor(codigo, {});
        dono = &semCadastro;
      }
    }
    return *dono;
  };
  // The kind of period of the lines of one period, likewise.
  QString mesAnterior, tipoAnterior;
  const auto tipoPeriodo = [&](const QString& mes) -> const QString& {
    if (mes != mesAnterior || mesAnterior.isNull()) {
      mesAnterior = mes;
      tipoAnterior = proprio(TipoPeriodo(mes));
    }
    return tipoAnterior;
  };
  for (const QString& folha : f.semCompetencia)
    anotaSemCompetencia(folha, arquivo.problemas());
  static const int baseIrrf = l.k250.indice(QStringLiteral("VL_BASE_IRRF"));
  static const int basePs = l.k250.indice(QStringLiteral("VL_BASE_PS"));
  static const arquivos::Referente deIrrf =
      arquivos::Referente::Total(QStringLiteral("base do IRRF"));
  static const arquivos::Referente deInss =
      arquivos::Referente::Total(QStringLiteral("base do INSS"));
  // One record of each of the many lines' layouts, given every field of each line anew, from
  // one list of values whose constants stay in place.
  RegistroLista k250(l.k250, {}), k300(l.k300, {});
  QString locacao, ocorrencia, codigoOcorrencia;
  const auto quantos = [](const std::optional<int>& n) {
    return n ? QString::number(*n) : QString();
  };
  QStringList campos250 = {
      proprio(l.k250.nome()), cnpj, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
  porBloco(Bloco::Informacoes, f.informacoes, progresso, [&](const Informacao& i) {
    iguala(campos250[2], tipoPeriodo(i.mes));
    iguala(campos250[3], comoAnterior(locacao, i.locacao));
    campos250[4] = i.servidor;
    iguala(campos250[5], i.competencia);
    campos250[7] = i.cbo;
    // The occurrence's code as the SEFIP reads it: "5" and "05 - ..." are "05".
    if (i.ocorrencia != ocorrencia || ocorrencia.isNull()) {
      ocorrencia = i.ocorrencia;
      codigoOcorrencia = sefip::CodigoDaCategoria(arquivos::SemControles(ocorrencia));
    }
    iguala(campos250[8], codigoOcorrencia);
    campos250[9] = i.cargo;
    campos250[10] = quantos(i.dependentesIrrf);
    campos250[11] = quantos(i.dependentesFamilia);
    poe(k250.dono(servidor(i.servidor))
            .valores(campos250)
            .valor(baseIrrf, i.baseIrrf, deIrrf)
            .valor(basePs, i.baseInss, deInss));
  });
  // The events by their code as the entries carry it.
  QHash<QString, QString> nomesRubricas;
  for (const Rubrica& r : f.rubricas)
    nomesRubricas.insert(r.codigo, r.nome);
  static const int valorRubrica = l.k300.indice(QStringLiteral("VLR_RUBR"));
  const QString provento = proprio(QStringLiteral("P")), desconto = proprio(QStringLiteral("D"));
  QStringList campos300 = {proprio(l.k300.nome()), cnpj, {}, {}, {}, {}, {}, {}, {}, {}, {}};
  porBloco(Bloco::Lancamentos, f.lancamentos, progresso, [&](const Lancamento& x) {
    const QString& tipo = tipoPeriodo(x.mes);
    iguala(campos300[2], tipo);
    iguala(campos300[3], comoAnterior(locacao, x.locacao));
    campos300[4] = x.servidor;
    iguala(campos300[5], x.competencia);
    campos300[6] = x.rubrica;
    iguala(campos300[8], x.tipo == QChar(u'C') ? provento : desconto);
    const auto [irrf, inss] = IndicadoresDeBase(f.incidencias.value(x.rubrica), tipo);
    iguala(campos300[9], irrf);
    iguala(campos300[10], inss);
    poe(k300.dono(servidor(x.servidor))
            .valores(campos300)
            .valor(valorRubrica, x.valor,
                   arquivos::Referente::Evento(x.rubrica, nomesRubricas.value(x.rubrica))));
  });
  poe(novo(l.k990).valor(1, contagem(escritas - inicioK + 1)));

  poe(novo(l.r9001).valor(1, QStringLiteral("0")));
  const std::pair<const LeiauteLista*, qsizetype> tipos[] = {
      {&l.r0000, 1},
      {&l.r0001, 1},
      {&l.r0100, 1},
      {&l.r0990, 1},
      {&l.k001, 1},
      {&l.k050, f.empregados.size()},
      {&l.k100, f.locacoes.size()},
      {&l.k150, f.rubricas.size()},
      {&l.k250, f.informacoes.size()},
      {&l.k300, f.lancamentos.size()},
      {&l.k990, 1},
      {&l.r9001, 1},
      {&l.r9990, 1},
      {&l.r9999, 1},
      {&l.r9900, 15},
  };
  for (const auto& [tipo, n] : tipos)
    poe(novo(l.r9900).valor(1, tipo->nome()).valor(2, contagem(n)));
  // The receivers expect 17 here, whatever the block's real count.
  poe(novo(l.r9990).valor(1, QStringLiteral("17")));
  poe(novo(l.r9999).valor(1, contagem(escritas + 1)));
}

QStringList Linhas(const Cabecalho& c, const Fontes& f, const Progresso& progresso) {
  QStringList r;
  r.reserve(24 + f.empregados.size() + f.locacoes.size() + f.rubricas.size() +
            f.informacoes.size() + f.lancamentos.size());
  arquivos::ArquivoRegistros a(arquivos::ArquivoRegistros::Ensaio{{}, &r});
  Escreve(c, f, a, progresso);
  a.concluir();
  return r;
}

Fontes Carrega(bd::Conexao& con, int anoInicial, int anoFinal) {
  bd::Transacao t(con);
  Fontes f;
  const auto data = [](const bd::Valor& v) { return v.nulo() ? QDate() : v.data(); };
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kEmpregados)))
    f.empregados.append({l[0].texto(), l[1].texto(), l[2].texto(), l[3].texto(), l[4].data(),
                         l[5].data(), l[6].texto(), data(l[7])});
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kLocacoes)))
    f.locacoes.append({l[0].texto(), l[1].texto()});
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kRubricas)))
    f.rubricas.append({l[0].texto(), l[1].texto()});
  // The events in the bases of the income tax and of the INSS contribution.
  bd::Parametros codigos;
  const QStringList tributos = evento::kIrrfComDecimo + evento::kInssComDecimo;
  for (const bd::Linha& l : t.consultar(
           QStringLiteral("SELECT IDEVENTO, IDEVENTO_BASE FROM EVENTOS_BASE WHERE IDEVENTO IN ") +
               evento::ListaSql(QStringLiteral("TRIBUTO"), tributos, codigos),
           codigos)) {
    const QString tributo = l[0].texto().trimmed();
    Incidencia& i = f.incidencias[l[1].texto()];
    i.irrf = i.irrf || tributo == evento::kIrrf;
    i.irrfDecimo = i.irrfDecimo || tributo == evento::kIrrfDecimo;
    i.inss = i.inss || tributo == evento::kInss;
    i.inssDecimo = i.inssDecimo || tributo == evento::kInssDecimo;
  }
  const bd::Parametros anos{
      {QStringLiteral("ANO1"), QString::number(anoInicial).rightJustified(4, u'0')},
      {QStringLiteral("ANO2"), QString::number(anoFinal).rightJustified(4, u'0')}};
  // Each row's period and its competence, read once for each period: the rows come in order of
  // year and month. A period without a competence is kept to be named.
  const retornos::Competencias competencias(t);
  QString mesLido, anoLido, competencia, chaveDoPeriodo;
  QSet<QString> semCompetencia;
  const auto periodo = [&](const bd::Valor& mes, const bd::Valor& ano) {
    const QString m = mes.texto(), a = ano.texto();
    if (m == mesLido && a == anoLido && !mesLido.isNull()) return;
    mesLido = m;
    anoLido = a;
    const Periodo p = Periodo::LeCampos(m, a);
    competencia = Competencia(p, competencias.de(p));
    chaveDoPeriodo = p.valido() ? p.texto() : QStringLiteral("\"%1/%2\"").arg(m, a);
    if (competencia.isEmpty()) semCompetencia.insert(chaveDoPeriodo);
  };
  // Each month record's place in the list, by its period and employee: what the income tax,
  // INSS and family allowance entries of the record keep goes to it (an entry without its
  // month record has no K250 to go to).
  QHash<QString, qsizetype> porFolha;
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kInformacoes), anos)) {
    periodo(l[1], l[5]);
    porFolha.insert(chaveDoPeriodo + u'|' + l[0].texto(), f.informacoes.size());
    f.informacoes.append({l[0].texto(), l[1].texto(), l[2].texto(), l[3].texto(), l[4].texto(),
                          competencia, l[6].texto()});
  }
  const auto anota = [&](const bd::Linha& l) {
    const QString evento = l[2].texto().trimmed();
    const bool irrf = evento::kIrrfComDecimo.contains(evento);
    const bool inss = evento::kInssComDecimo.contains(evento);
    const bool familia = evento == evento::kFamiliaInss;
    if (!irrf && !inss && !familia) return;
    const auto i = porFolha.constFind(chaveDoPeriodo + u'|' + l[0].texto());
    if (i == porFolha.cend()) return;
    Informacao& x = f.informacoes[*i];
    const auto maior = [](std::optional<int>& n, const bd::Valor& v) {
      const int d = v.nulo() ? 0 : int(v.inteiro());
      n = std::max(n.value_or(0), d);
    };
    const Dinheiro base = l[7].nulo() ? Dinheiro{} : l[7].dinheiro();
    if (irrf) {
      x.baseIrrf += base;
      maior(x.dependentesIrrf, l[8]);
    }
    if (inss) x.baseInss += base;
    if (familia && !l[4].nulo() && l[4].dinheiro() > Dinheiro{}) maior(x.dependentesFamilia, l[9]);
  };
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kLancamentos), anos)) {
    periodo(l[1], l[6]);
    f.lancamentos.append({l[0].texto(), l[1].texto(), l[2].texto(), l[5].texto(), l[3].texto(),
                          l[4].dinheiro(), competencia});
    anota(l);
  }
  f.semCompetencia = semCompetencia.values();
  f.semCompetencia.sort();
  return f;
}

Resultado Gera(bd::Conexao& con, const Cabecalho& c, const QString& caminho,
               const Progresso& progresso, const std::function<bool()>& podeGravar) {
  Resultado r;
  if (auto m = ConfereCabecalho(c)) {
    r.mensagem = *m;
    r.recusado = true;
    return r;
  }
  Fontes fontes;
  // Each record is built and checked once: the file written is the one rehearsed.
  arquivos::ArquivoEnsaiado ensaio;
  const retornos::Preparo preparo = retornos::PreparaGravacao(
      caminho,
      [&]() -> std::optional<QString> {
        fontes = Carrega(con, c.inicio.year(), c.fim.year());
        ensaio = arquivos::EnsaiaGuardando(
            QFileInfo(caminho).fileName(),
            [&](arquivos::ArquivoRegistros& f) { Escreve(c, fontes, f, progresso); });
        return ensaio.recusado();
      },
      podeGravar);
  if (retornos::Interrompe(preparo, r)) return r;
  r.folhas = fontes.informacoes.size();
  // The sources, read and checked, are let go beside the writing and its sync: freeing their
  // many texts takes about as long. Only memory is freed there, and it ends with this call.
  const std::jthread solta([f = std::move(fontes)]() mutable { f = {}; });
  const arquivos::ResultadoArquivo a = arquivos::gravaArquivo(caminho, ensaio);
  r.gravado = a.gravado;
  r.linhas = a.linhas;
  r.mensagem = a.gravado ? QStringLiteral("Arquivo gerado com sucesso!") : a.erro;
  if (a.gravado) r.pendencias = a.problemas.avisos();
  return r;
}

Analista AnalistaInstalado(const QString& pastaSistema) {
  IniWindows ini;
  ini.carregar(QDir(pastaSistema).filePath(QStringLiteral("clientes.ini")));
  const auto ler = [&](const char* chave) {
    return ini.lerTexto(QStringLiteral("manad"), QString::fromLatin1(chave));
  };
  return {ler("nome"),     ler("cargo"), ler("cnpj"), ler("cpf"),
          ler("telefone"), ler("fax"),   ler("email")};
}

arquivos::Catalogo Leiautes() {
  const Registros& l = leiautes();
  const QString arquivo = QStringLiteral("MANAD");
  arquivos::Catalogo r;
  for (const LeiauteLista* x :
       {&l.r0000, &l.r0001, &l.r0100, &l.r0990, &l.k001, &l.k050, &l.k100, &l.k150, &l.k250,
        &l.k300, &l.k990, &l.r9001, &l.r9900, &l.r9990, &l.r9999})
    r.append({arquivo, nullptr, x});
  return r;
}

}  // namespace manad
