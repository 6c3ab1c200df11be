#include "registers/CatalogoProcuras.h"

#include <map>

#include "app/entrada/Conferencia.h"
#include "app/naturezas/Colunas.h"

namespace cad {

QString DescricaoProcura::sqlNome() const {
  if (tabela.isEmpty() || colunaNome.isEmpty()) return {};
  return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :CODIGO")
      .arg(colunaNome, tabela, colunaChave);
}

void DescricaoProcura::guardaEscolha(const QStringList& valores) const {
  if (codigo) Global.*codigo = valores.value(0);
  if (nome) Global.*nome = valores.value(nomeIgualCodigo ? 0 : 1);
  for (const auto& [coluna, variavel] : outrasVariaveis)
    Global.*variavel = valores.value(coluna);
}

namespace {

// The common shape: a key and an upper-cased name, ordered on the key.
DescricaoProcura codigoNome(const char16_t* classe, const char16_t* titulo, const char* tabela,
                            const char* chave, const char* nome, const char16_t* tituloChave,
                            const char16_t* tituloNome, QString TGlobais::*codigo,
                            QString TGlobais::*nomeVar, const char* filtro = "",
                            const char* alias = nullptr) {
  DescricaoProcura d;
  d.classe = QString::fromUtf16(classe);
  d.titulo = QString::fromUtf16(titulo);
  d.tabela = QString::fromLatin1(tabela);
  d.colunaChave = QString::fromLatin1(chave);
  d.colunaNome = QString::fromLatin1(nome);
  // A text key is searched padded to its column's width.
  const colunas::Coluna* c = colunas::Procura(d.tabela, d.colunaChave);
  d.larguraChave = c && c->texto() ? c->tamanho : 0;
  const QString rotulo = alias ? QString::fromLatin1(alias) : d.colunaNome;
  d.sql = QStringLiteral("SELECT A.%1, UPPER(A.%2) AS %3 FROM %4 A%5 ORDER BY A.%1")
              .arg(d.colunaChave, d.colunaNome, rotulo, d.tabela, QString::fromLatin1(filtro));
  // A column without a title shows its name.
  d.colunas = {{d.colunaChave, tituloChave ? QString::fromUtf16(tituloChave) : d.colunaChave},
               {rotulo, tituloNome ? QString::fromUtf16(tituloNome) : rotulo}};
  d.codigo = codigo;
  d.nome = nomeVar;
  return d;
}

QVector<DescricaoProcura> montaCatalogo() {
  QVector<DescricaoProcura> c;
  c << codigoNome(u"TFrm_ProcuraLocacoes", u"L O C A Ç Õ E S", "LOCACOES", "IDLOCACAO", "LOCACAO",
                  u"Código", u"Locação", &TGlobais::CodLocacao, &TGlobais::NomeLocacao);
  c << codigoNome(u"TFrm_ProcuraGCentros", u"Grupos de Centros de Custos", "GRUPOCENTROS",
                  "IDGRUPO", "GRUPO", nullptr, nullptr, &TGlobais::CodGrupoCentros,
                  &TGlobais::NomeGrupoCentros);

  // Employees: the CPF as stored, after the name.
  DescricaoProcura servidor = codigoNome(
      u"TFrm_ProcuraServidor", u"S E R V I D O R E S", "SERVIDORES", "IDSERVIDOR", "SERVIDOR",
      u"Matricula", u"Servidor", &TGlobais::CodServidor, &TGlobais::NomeServidor);
  servidor.sql = QStringLiteral(
      "SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.CPF FROM SERVIDORES A "
      "ORDER BY A.IDSERVIDOR");
  servidor.colunas << ColunaPesquisa{QStringLiteral("CPF"), QStringLiteral("CPF")};
  c << servidor;

  c << codigoNome(u"TFrm_ProcuraCentros", u"C E N T R O S   D E   C U S T O S", "CENTROS",
                  "IDCENTRO", "CENTRO", u"Código", u"Centro de Custo", &TGlobais::CodCentro,
                  &TGlobais::NomeCentro);
  c << codigoNome(u"TFrm_ProcuraGrupoServidores", u"Procura Grupo de Servidores", "GRUPOS",
                  "IDGRUPO", "GRUPO", u"Código", u"Grupo Servidores", &TGlobais::CodGrupoServidores,
                  &TGlobais::NomeGrupoServidores, "", "GRUPO_SERVIDORES");
  c << codigoNome(u"TFrm_ProcuraPCCS", u"P C C S - Planos de Cargos, Carreiras e Salários", "PCCS",
                  "IDPCCS", "PCCS", u"Código", u"PCCS - Plano de Cargos, Carreiras e Salários",
                  &TGlobais::CodPCCS, &TGlobais::NomePCCS);
  c << codigoNome(u"TFrm_ProcuraSecretarias", u"S E C R E T A R I A S", "SECRETARIAS",
                  "IDSECRETARIA", "SECRETARIA", nullptr, nullptr, &TGlobais::CodSecretaria,
                  &TGlobais::NomeSecretaria);

  // The SIOPE categories are numbered: a typed key is padded to four digits and then read as
  // a number (an empty search is category 0, not a text the number column cannot compare).
  DescricaoProcura tipo = codigoNome(
      u"TFrm_ProcuraCategoriaTipo", u"T I P O  D E  C A T E G O R I A  -  S I O P E",
      "CATEGORIATIPO", "I_TIPO", "TIPO", u"Código", u"Tipo", &TGlobais::CodCategoriaTipo, nullptr);
  tipo.chaveTexto = false;
  tipo.larguraChave = 4;
  c << tipo;
  DescricaoProcura categoria = codigoNome(
      u"TFrm_ProcuraCategoriaCodigo", u"C A T E G O R I A  -  S I O P E", "CATEGORIACODIGO",
      "I_CODIGO", "CATEGORIA", u"Código", u"Categoria", &TGlobais::CodCategoriaCodigo, nullptr);
  categoria.chaveTexto = false;
  categoria.larguraChave = 4;
  c << categoria;

  c << codigoNome(u"TFrm_ProcuraBancos", u"B A N C O S", "BANCOS", "IDBANCO", "BANCO", u"Código",
                  u"Banco", &TGlobais::CodBanco, &TGlobais::NomeBanco);
  c << codigoNome(u"TFrm_ProcuraCargos", u"C A R G O S", "CARGOS", "IDCARGO", "CARGO", u"Código",
                  u"Cargo", &TGlobais::CodCargo, &TGlobais::NomeCargo);
  c << codigoNome(u"TFrm_ProcuraFuncoes", u"C A R G O   E M   C O M I S S Ã O", "FUNCOES",
                  "IDFUNCAO", "FUNCAO", u"Código", u"Cargo em Comissão", &TGlobais::CodFuncao,
                  nullptr);
  c << codigoNome(u"TFrm_ProcuraEventosC", u"E V E N T O S   -   C R É D I T O", "EVENTOS",
                  "IDEVENTO", "EVENTO", u"Código", u"Evento", &TGlobais::CodEvento, nullptr,
                  " WHERE A.TIPO = 'C'");
  c << codigoNome(u"TFrm_ProcuraEventosD", u"E V E N T O S   -   D É B I T O", "EVENTOS",
                  "IDEVENTO", "EVENTO", u"Código", u"Evento", &TGlobais::CodEvento, nullptr,
                  " WHERE A.TIPO = 'D'");
  // These keys are searched as typed.
  const auto comoDigitada = [](DescricaoProcura d) {
    d.larguraChave = 0;
    return d;
  };
  c << comoDigitada(codigoNome(u"TFrm_ProcuraVinculos", u"V Í N C U L O S", "VINCULO", "IDVINCULO",
                               "VINCULO", u"Código", u"Vínculo", &TGlobais::CodVinculo,
                               &TGlobais::NomeVinculo));
  c << comoDigitada(codigoNome(u"TFrm_ProcuraEscolaridades", u"E S C O L A R I D A D E S",
                               "ESCOLARIDADE", "IDESCOLARIDADE", "ESCOLARIDADE", u"Código",
                               u"Escolaridade", &TGlobais::CodEscolaridade, nullptr));
  // The places of exercise answer in the schooling lookup's variable, as their callers read.
  c << comoDigitada(codigoNome(u"TFrm_ProcuraSIOPELOCAL", u"SIOPE Local Exercício da Função",
                               "SIOPE_LOCALEXERCICIO", "CODIGO", "DESCRICAO", u"Código",
                               u"Descrição", &TGlobais::CodEscolaridade, nullptr));

  // The other bonds of one person: every other employee when the CPF is the blank one, and
  // never the employee being edited. The CPF by its digits, whatever form each bond keeps it
  // in.
  DescricaoProcura principal = servidor;
  principal.classe = QStringLiteral("TFrm_ProcuraServidorPrincipal");
  principal.sql = QStringLiteral(
      "SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.CPF FROM SERVIDORES A "
      "WHERE (CAST(:CPF AS VARCHAR(14)) = '000.000.000-00' OR "
      "A.CPF SIMILAR TO CAST(:DIGITOS AS VARCHAR(200))) "
      "AND A.IDSERVIDOR <> :IDSERVIDOR ORDER BY A.IDSERVIDOR");
  principal.parametros = [] {
    return bd::Parametros{
        {QStringLiteral("CPF"), Global.CPFProcuraPrincipal},
        {QStringLiteral("DIGITOS"),
         entrada::PadraoDosDigitos(entrada::DigitosDoDocumento(Global.CPFProcuraPrincipal))},
        {QStringLiteral("IDSERVIDOR"), Global.IdServidorProcuraPrincipal}};
  };
  c << principal;

  // The situations of the payroll filters: a fixed list, offered only while EVENTOS has a
  // row (each line is a one-row select on it).
  DescricaoProcura situacao;
  situacao.classe = QStringLiteral("TFrm_ProcuraSituacao");
  situacao.titulo = QStringLiteral("S I T U A Ç Ã O");
  QStringList partes;
  for (const char* s : {"ATIVO", "SUSTADO", "DEMITIDO", "TODOS"})
    partes << QStringLiteral("SELECT FIRST 1 CAST('%1' AS VARCHAR(50)) AS SITUACAO FROM EVENTOS")
                  .arg(QString::fromLatin1(s));
  situacao.sql = QStringLiteral("SELECT SITUACAO FROM (") + partes.join(QStringLiteral(" UNION ")) +
                 QStringLiteral(") ORDER BY SITUACAO");
  situacao.colunas = {{QStringLiteral("SITUACAO"), QStringLiteral("SITUACAO")}};
  situacao.colunaChave = QStringLiteral("SITUACAO");
  situacao.codigo = &TGlobais::CodSituacao;
  situacao.nome = &TGlobais::NomeSituacao;
  situacao.nomeIgualCodigo = true;
  situacao.pesquisa = false;
  c << situacao;
  return c;
}

std::map<QString, DescricaoProcura>& registradas() {
  static std::map<QString, DescricaoProcura> r;
  return r;
}

}  // namespace

const QVector<DescricaoProcura>& ProcurasCadastros() {
  static const QVector<DescricaoProcura> catalogo = montaCatalogo();
  return catalogo;
}

void RegistraProcura(const DescricaoProcura& d) {
  registradas()[d.classe] = d;
}

const DescricaoProcura* DescricaoDaProcura(const QString& classe) {
  const auto it = registradas().find(classe);
  if (it != registradas().end()) return &it->second;
  for (const DescricaoProcura& d : ProcurasCadastros())
    if (d.classe == classe) return &d;
  return nullptr;
}

}  // namespace cad
