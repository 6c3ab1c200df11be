#include "consignments/janelas/uFrm_RelatoriosConsignados.h"

#include <memory>

#include "app/dados/Conexao.h"
#include "app/janelas/uCores.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "consignments/ImportacaoConsignados.h"
#include "consignments/LogConsignados.h"
#include "reports/engine/JanelaPrevia.h"

using rel::Alinhamento;

namespace {

OpcoesFormulario opcoesConsignados() {
  OpcoesFormulario o = OpcoesFormulario::Periodo();
  o.cabecalhoSomenteComDetalhe = true;
  o.resumoEncerraPagina = true;
  return o;
}

// The period's positive entries of consignment events, with the event aliased E.
const QString kEntradasConsignadas =
    QStringLiteral(
        "FROM FINANCEIRO F JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO "
        "WHERE F.MES = :MES AND F.ANO = :ANO AND F.N_VALOR > 0 AND ") +
    consignados::kEventoConsignado;

}  // namespace

namespace {

using FormularioConsignados = std::unique_ptr<TFrm_RelatorioConsignados>;

// After a simple import the employees are counted under its one event, else over the
// session's lenders.
FormularioConsignados criaPorEvento(bool simples, const Periodo& periodo) {
  auto r = std::make_unique<TFrm_ConsignadosPorEvento>(ConexaoPrincipal());
  r->ContaServidores(periodo,
                     simples ? QList<consignados::Credor>() : consignados::CredoresDaSessao());
  return r;
}

template <class Formulario>
FormularioConsignados cria(bool, const Periodo&) {
  return std::make_unique<Formulario>(ConexaoPrincipal());
}

struct ListagemConsignados {
  int numero;
  const char16_t* titulo;
  FormularioConsignados (*cria)(bool simples, const Periodo& periodo);
};

// The three listings by the number the import dialogs open them with; the titles keep the
// blanks the header centres them with.
constexpr ListagemConsignados kListagens[] = {
    {700, u"Resumo da Importação - Sintético       ", &criaPorEvento},
    {701, u"Resumo da Importação - Analítico       ", &cria<TFrm_ConsignadosLancamentos>},
    {702, u"Consignados não importados - Analítico       ", &cria<TFrm_ConsignadosRejeitados>},
};

// Any other number is the rejected lines' listing, as the dialogs have always opened it.
const ListagemConsignados& listagem(int numero) {
  for (const ListagemConsignados& l : kListagens)
    if (l.numero == numero) return l;
  return kListagens[2];
}

}  // namespace

QString TituloRelatorioConsignados(int numero) {
  return QString::fromUtf16(listagem(numero).titulo);
}

TFrm_RelatorioConsignados::TFrm_RelatorioConsignados(bd::Conexao& conexao)
    : TFrm_Relatorio(conexao, opcoesConsignados()) {
  NumeroPagina->comTotal = true;
  for (const char* nome : {"DataImpressao", "HoraImpressao"})
    if (rel::Controle* c = PageHeaderBand1->procura(QString::fromLatin1(nome)))
      c->habilitado = true;
  Estado->nome = QStringLiteral("SISTEMA");
  Exercicio->nome = QStringLiteral("Periodo");
}

void TFrm_RelatorioConsignados::PreencheCabecalho(const QString& titulo, const Periodo& periodo) {
  Estado->texto = Global.TituloSistema;
  EMPRESA->texto = Global.OrgaoNome;
  Titulo->texto = titulo;
  Exercicio->texto = QStringLiteral("Exercício : %1/%2").arg(periodo.mm(), periodo.aaaa());
}

QString TFrm_RelatorioConsignados::TextoRegistros(const QString& rotulo) const {
  return rotulo + FormataInteiro(QStringLiteral("000000"), QuantidadeRegistros);
}

// --- 700 ---

TFrm_ConsignadosPorEvento::TFrm_ConsignadosPorEvento(bd::Conexao& conexao)
    : TFrm_RelatorioConsignados(conexao), conexao_(conexao) {
  cdsDados.defineSql(QStringLiteral("SELECT F.IDEVENTO, F.TIPO, E.EVENTO, COUNT(*) AS QUANTIDADE, "
                                    "SUM(F.N_VALOR) AS VALOR ") +
                     kEntradasConsignadas +
                     QStringLiteral(" GROUP BY F.MES, F.ANO, F.IDEVENTO, F.TIPO, E.EVENTO "
                                    "ORDER BY F.IDEVENTO"));
  AdicionaColuna(QStringLiteral("Código"), QStringLiteral("IDEVENTO"), 0, 15);
  AdicionaColuna(QStringLiteral("Eventos"), QStringLiteral("EVENTO"), 17, 120);
  AdicionaColuna(QStringLiteral("Tipo"), QStringLiteral("TIPO"), 140, 10, Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("Quant."), QStringLiteral("QUANTIDADE"), 152, 20,
                 Alinhamento::Direita, QStringLiteral("###,###,##0"));
  Credito = &AdicionaColuna(QStringLiteral("Crédito"), QStringLiteral("CREDITO"), 180, 35,
                            Alinhamento::Direita);
  Debito = &AdicionaColuna(QStringLiteral("Débito"), QStringLiteral("DEBITO"), 220, 35,
                           Alinhamento::Direita);
  // Filled per row from the row's sum and type.
  Credito->tipo = Debito->tipo = rel::TipoControle::Rotulo;
  Credito->numero = Debito->numero = true;
  TotalCredito = &SummaryBand1
                      ->rotulo(QStringLiteral("TotalCredito"), QStringLiteral("0,00"),
                               QRectF(180, 2, 35, 4), rel::Arial(7, true), Alinhamento::Direita)
                      .comoNumero();
  TotalDebito = &SummaryBand1
                     ->rotulo(QStringLiteral("TotalDebito"), QStringLiteral("0,00"),
                              QRectF(220, 2, 35, 4), rel::Arial(7, true), Alinhamento::Direita)
                     .comoNumero();
  Servidores = &SummaryBand1->rotulo(QStringLiteral("Servidores"), QStringLiteral("Servidores :"),
                                     QRectF(95, 2, 60, 4), rel::Arial(7, true));
}

void TFrm_ConsignadosPorEvento::ContaServidores(const Periodo& periodo,
                                                const QList<consignados::Credor>& credores) {
  bd::Parametros p(periodo);
  QStringList faixas;
  for (int i = 0; i < credores.size(); ++i) {
    const QString n = QString::number(i + 1);
    faixas << QStringLiteral("F.IDEVENTO BETWEEN :INICIO%1 AND :FIM%1").arg(n);
    p(QStringLiteral("INICIO") + n, consignados::CodigoEvento(credores[i].evento(1)))(
        QStringLiteral("FIM") + n,
        consignados::CodigoEvento(credores[i].evento(consignados::kEventosPorCredor)));
  }
  if (faixas.isEmpty()) {
    faixas << QStringLiteral("F.IDEVENTO = :EVENTO");
    p(QStringLiteral("EVENTO"), consignados::kEventoSimples);
  }
  servidores_ =
      int(conexao_
              .valor(QStringLiteral("SELECT COUNT(DISTINCT F.IDSERVIDOR) FROM FINANCEIRO F "
                                    "WHERE F.MES = :MES AND F.ANO = :ANO AND "
                                    "F.N_VALOR > 0 AND (") +
                         faixas.join(QStringLiteral(" OR ")) + u')',
                     p)
              .inteiro());
}

void TFrm_ConsignadosPorEvento::QR_RelatorioBeforePrint() {
  TFrm_RelatorioConsignados::QR_RelatorioBeforePrint();
  linhas_ = 0;
  credito_ = debito_ = Dinheiro();
}

void TFrm_ConsignadosPorEvento::DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  TFrm_RelatorioConsignados::DetailBand1BeforePrint(banda, imprimir);
  Credito->texto.clear();
  Debito->texto.clear();
  rel::ConjuntoDados& dados = DadosRelatorio();
  if (dados.vazio()) return;
  const bd::Linha& l = dados.atual();
  const Dinheiro valor = l[QStringLiteral("VALOR")].dinheiro();
  const QString tipo = l[QStringLiteral("TIPO")].texto();
  const QString texto = valor > Dinheiro() ? FormataNumero(kMascaraDinheiro, valor) : QString();
  if (tipo == u"C") {
    credito_ += valor;
    Credito->texto = texto;
  } else if (tipo == u"D") {
    debito_ += valor;
    Debito->texto = texto;
  } else {
    return;
  }
  ++linhas_;
  Registros->texto =
      QStringLiteral("Total de Registros  : ") + FormataInteiro(QStringLiteral("000000"), linhas_);
  TotalCredito->texto = FormataNumero(kMascaraDinheiro, credito_);
  TotalDebito->texto = FormataNumero(kMascaraDinheiro, debito_);
  Servidores->texto = QStringLiteral("Total de Servidores : ") +
                      FormataInteiro(QStringLiteral("000000"), servidores_);
}

// --- 701 ---

TFrm_ConsignadosLancamentos::TFrm_ConsignadosLancamentos(bd::Conexao& conexao)
    : TFrm_RelatorioConsignados(conexao) {
  cdsDados.defineSql(
      QStringLiteral("SELECT F.IDSERVIDOR, S.SERVIDOR, S.CPF, C.CARGO, F.I_PRAZO, F.I_PRAZOT, "
                     "F.N_VALOR, M.SITUACAO ") +
      QString(kEntradasConsignadas)
          .replace(QStringLiteral(" WHERE "),
                   QStringLiteral(" LEFT JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = "
                                  "F.MES AND M.ANO = F.ANO LEFT JOIN SERVIDORES S ON S.IDSERVIDOR "
                                  "= F.IDSERVIDOR LEFT JOIN CARGOS C ON C.IDCARGO = M.IDCARGO "
                                  "WHERE ")) +
      QStringLiteral(" ORDER BY S.SERVIDOR, F.IDSERVIDOR, F.IDEVENTO"));
  AdicionaColuna(QStringLiteral("Matricula"), QStringLiteral("IDSERVIDOR"), 0, 18);
  AdicionaColuna(QStringLiteral("Servidor"), QStringLiteral("SERVIDOR"), 20, 80);
  AdicionaColuna(QStringLiteral("CPF"), QStringLiteral("CPF"), 102, 25);
  AdicionaColuna(QStringLiteral("Cargo"), QStringLiteral("CARGO"), 129, 70);
  AdicionaColuna(QStringLiteral("Prazo"), QStringLiteral("I_PRAZO"), 201, 12, Alinhamento::Direita);
  AdicionaColuna(QStringLiteral("Prazo Total"), QStringLiteral("I_PRAZOT"), 215, 16,
                 Alinhamento::Direita);
  AdicionaColuna(QStringLiteral("Valor Rubrica"), QStringLiteral("N_VALOR"), 240, 35,
                 Alinhamento::Direita, kMascaraDinheiro);
  AdicionaTotal(QStringLiteral("Total"), QStringLiteral("N_VALOR"), 240, 35);
}

void TFrm_ConsignadosLancamentos::DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  TFrm_RelatorioConsignados::DetailBand1BeforePrint(banda, imprimir);
  rel::ConjuntoDados& dados = DadosRelatorio();
  if (dados.vazio()) return;
  if (dados.atual()[QStringLiteral("SITUACAO")].texto() != u"ATIVO") banda.cor = Qt::red;
  Registros->texto = TextoRegistros(QStringLiteral("Total de Registros : "));
}

// --- 702 ---

TFrm_ConsignadosRejeitados::TFrm_ConsignadosRejeitados(bd::Conexao& conexao)
    : TFrm_RelatorioConsignados(conexao) {
  cdsDados.defineSql(QStringLiteral(
      "SELECT R.I_IDSERVIDOR, S.SERVIDOR, R.CPF, C.CARGO, R.I_PRAZO, R.I_PRAZO_TOTAL, R.N_VALOR "
      "FROM RUBRI_CONSIGNADOS R "
      "LEFT JOIN SERVIDORES S ON S.IDSERVIDOR = LPAD(CAST(R.I_IDSERVIDOR AS VARCHAR(8)), 8, '0') "
      "LEFT JOIN MENSAL M ON M.IDSERVIDOR = S.IDSERVIDOR AND M.MES = :MES AND M.ANO = :ANO "
      "LEFT JOIN CARGOS C ON C.IDCARGO = M.IDCARGO "
      "WHERE R.I_MES = CAST(:MES AS INTEGER) AND R.I_ANO = CAST(:ANO AS INTEGER) "
      "ORDER BY S.SERVIDOR, R.I_IDSERVIDOR, R.I_IDEVENTO"));
  AdicionaColuna(QStringLiteral("Matricula"), QStringLiteral("I_IDSERVIDOR"), 0, 18,
                 Alinhamento::Esquerda, QStringLiteral("00000000"));
  AdicionaColuna(QStringLiteral("Servidor"), QStringLiteral("SERVIDOR"), 20, 80);
  AdicionaColuna(QStringLiteral("CPF"), QStringLiteral("CPF"), 102, 25);
  AdicionaColuna(QStringLiteral("Cargo"), QStringLiteral("CARGO"), 129, 70);
  AdicionaColuna(QStringLiteral("Prazo"), QStringLiteral("I_PRAZO"), 201, 12, Alinhamento::Direita,
                 QStringLiteral("000"));
  AdicionaColuna(QStringLiteral("Prazo Total"), QStringLiteral("I_PRAZO_TOTAL"), 215, 16,
                 Alinhamento::Direita, QStringLiteral("000"));
  AdicionaColuna(QStringLiteral("Valor Rubrica"), QStringLiteral("N_VALOR"), 240, 35,
                 Alinhamento::Direita, kMascaraDinheiro);
  AdicionaTotal(QStringLiteral("Total"), QStringLiteral("N_VALOR"), 240, 35);
}

void TFrm_ConsignadosRejeitados::DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  TFrm_RelatorioConsignados::DetailBand1BeforePrint(banda, imprimir);
  if (!DadosRelatorio().vazio())
    Registros->texto = TextoRegistros(QStringLiteral("Total de Registros : "));
}

void AbreRelatorioConsignados(int numero, bool simples, QWidget*) {
  const Periodo periodo = Global.PeriodoFolha;
  ExecutaMostrandoFalha(lcConsignados, QStringLiteral("relatório %1").arg(numero), [&] {
    const FormularioConsignados f = listagem(numero).cria(simples, periodo);
    f->AbreOrgao();
    // The dataset takes its parameters as text: the period's key as the binder names it.
    const bd::Parametros chave(periodo);
    QList<QPair<QString, QString>> valores;
    for (const auto& [nome, valor] : chave.itens())
      valores.append({nome, valor.texto()});
    f->AbreDados(valores);
    f->PreencheCabecalho(TituloRelatorioConsignados(numero), periodo);
    const rel::Documento documento = f->Prepara();
    Global.TotalPaginasRelatorioImportacao = int(documento.paginas.size());
    f->FechaDados();
    rel::Visualiza(documento);
  });
}
