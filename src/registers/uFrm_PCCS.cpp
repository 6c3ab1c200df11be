/*
 * Describes the career-plan register as data for the generic TFrm_Cadastro window: the plan row,
 * the classes nested in it and the references nested in each class, together with the tabs,
 * lookups and search lists that show them. The data levels are built from the inside out,
 * referencias() going into classes() and that into the plan, and the tabs reach them by index
 * paths that depend on this nesting. Lambdas stored in the description run later, against the live
 * form, and read its current class from there. Saving first goes through a check of the class
 * years.
 */
#include "registers/uFrm_PCCS.h"

#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"
#include "registers/AbreCadastro.h"
#include "registers/CadastroSimples.h"
#include "registers/CampoPesquisa.h"
#include "registers/uFrm_Cadastro.h"
#include "rules/FaixasClasses.h"

namespace cad {

namespace {

const QString kIdPccs = QStringLiteral("IDPCCS");
const QString kIdClasse = QStringLiteral("IDCLASSE");
const QString kPaginaSiope = QStringLiteral("TabSheet3");

const QString kValor = QStringLiteral("N_VALOR");

// The class of a reference as messages name it: its code and, from the class level, its name.
QString classeDaLinha(const Conjunto& refs, int linha) {
  const QString codigo = refs.valor(linha, kIdClasse).texto();
  const Conjunto* classes = refs.pai();
  // The class level stands on one row at a time, which need not be the class of this reference, so
  // its name is used only when the codes agree. Otherwise the name stays empty and NomeDaClasse
  // gets the code alone, rather than a wrong name.
  const QString nome = classes && classes->atual() >= 0 && classes->texto(kIdClasse) == codigo
                           ? classes->texto(QStringLiteral("CLASSE"))
                           : QString();
  return regras::NomeDaClasse(codigo, nome);
}

// The classes of the plan being edited, with their years.
QVector<regras::FaixaClasse> faixasDoPlano(const Conjunto* classes) {
  QVector<regras::FaixaClasse> r;
  if (!classes) return r;
  // Rows are copied one for one, so entry i of the result is row i of the level. The legend of the
  // references tab indexes the result with the current row and would name another class if rows
  // were skipped or sorted here.
  for (int i = 0; i < classes->quantidade(); ++i)
    r.append({regras::NomeDaClasse(classes->valor(i, kIdClasse).texto(),
                                   classes->valor(i, QStringLiteral("CLASSE")).texto()),
              int(classes->valor(i, QStringLiteral("I_ANO_INICIAL")).inteiro()),
              int(classes->valor(i, QStringLiteral("I_ANO_FINAL")).inteiro())});
  return r;
}

// Salvar names classes whose years leave some without a class or overlap beyond the shared
// year; the clerk may save as they stand (the calculation then names who is left out).
bool confereFaixas(TFrm_Cadastro& f) {
  const QStringList problemas = regras::ProblemasDasFaixas(faixasDoPlano(f.nivel(pccs::kClasses)));
  if (problemas.isEmpty()) return true;
  // The answer to the question is the result: yes lets Salvar go on with the problems listed, no
  // stops it. Each problem takes a line of its own above the rule the years should follow.
  return Confirma(QStringLiteral("Atenção, os anos das classes deste PCCS não se encontram:\n") +
                  problemas.join(u'\n') + QStringLiteral("\n\n") +
                  regras::ComoAsFaixasSeEncontram() + QStringLiteral("\n\nSalvar assim mesmo?"));
}

DescricaoConjunto referencias() {
  DescricaoConjunto r = DetalheCodificado(
      QStringLiteral("REFERENCIAS"),
      QStringLiteral("SELECT A.IDPCCS, A.IDCLASSE, A.IDREFERENCIA, A.N_VALOR, A.D_DATA "
                     "FROM REFERENCIAS A WHERE A.IDPCCS = :IDPCCS AND A.IDCLASSE = :IDCLASSE"),
      {kIdPccs, kIdClasse}, QStringLiteral("IDREFERENCIA"));
  r.valoresIniciais.insert(kValor, Dinheiro());
  // A code is once per class, whatever its date: the refusal names the row that has it.
  r.descreveRepetida = [](const Conjunto& refs, int linha) {
    const bd::Valor data = refs.valor(linha, QStringLiteral("D_DATA"));
    // This form of arg, with several arguments, replaces all markers in one pass, so a % inside a
    // class name is left as it is. The null test comes before the formatting, so a reference
    // without a date ends in "data em branco".
    return QStringLiteral("PCCS %1, classe %2, referência %3, data %4")
        .arg(refs.valor(linha, kIdPccs).texto(), classeDaLinha(refs, linha),
             refs.valor(linha, QStringLiteral("IDREFERENCIA")).texto(),
             data.nulo() ? QStringLiteral("em branco")
                         : data.data().toString(QStringLiteral("dd/MM/yyyy")));
  };
  return r;
}

DescricaoConjunto classes() {
  DescricaoConjunto c = DetalheCodificado(
      QStringLiteral("CLASSES"),
      QStringLiteral("SELECT A.IDPCCS, A.IDCLASSE, A.CLASSE, A.I_ANO_INICIAL, A.I_ANO_FINAL "
                     "FROM CLASSES A WHERE A.IDPCCS = :IDPCCS"),
      {kIdPccs}, kIdClasse);
  // Both years start at 0, so a class whose years were not typed still has numbers for the range
  // check to read.
  c.valoresIniciais.insert(QStringLiteral("I_ANO_INICIAL"), 0);
  c.valoresIniciais.insert(QStringLiteral("I_ANO_FINAL"), 0);
  // As the first detail of a class, the references get index 0 under it, the second 0 of
  // pccs::kReferencias. Another detail must be appended after this one.
  c.detalhes.append(referencias());
  return c;
}

// A year field is a plain integer: whatever display format the field type brings is cleared, as
// categoria() does for its codes.
CampoTela ano(const char* controle, const char* coluna, const QString& rotulo) {
  CampoTela c(QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo,
              CampoTela::Tipo::Inteiro);
  c.formato.clear();
  return c;
}

// Its own buttons and toggle end in 3, its key and fields begin with D and E.
AbaDetalhe abaClasses() {
  AbaDetalhe a = AbaDeDetalhe(
      QStringLiteral("TabSheet2"), QStringLiteral("Classes / Faixas"), pccs::kClasses,
      {CampoTela(QStringLiteral("D1"), kIdClasse, QStringLiteral("Código")),
       CampoTela(QStringLiteral("E1"), QStringLiteral("CLASSE"), QStringLiteral("Classe / Faixa")),
       ano("E2", "I_ANO_INICIAL", QStringLiteral("Ano Inicial")),
       ano("E3", "I_ANO_FINAL", QStringLiteral("Ano Final"))},
      {{kIdClasse, QStringLiteral("Código")},
       {QStringLiteral("CLASSE"), QStringLiteral("Classe / Faixa")},
       {QStringLiteral("I_ANO_INICIAL"), QStringLiteral("Ano Inicial")},
       {QStringLiteral("I_ANO_FINAL"), QStringLiteral("Ano Final")}},
      kIdPccs,
      QStringLiteral("Atenção, primeiro cadastre o PCCS para em seguida cadastrar as Classes"));
  a.sufixo = QStringLiteral("3");
  a.letraChave = u'D';
  a.letraCampo = u'E';
  a.grade = QStringLiteral("DBGrid4");
  a.focoNovo = QStringLiteral("D1");
  a.focoAlterar = QStringLiteral("E1");
  a.legenda = [](TFrm_Cadastro&) { return regras::ComoAsFaixasSeEncontram(); };
  return a;
}

// The references of the class current on "Classes / Faixas": the plan's code first, then a
// class to hang them on.
AbaDetalhe abaReferencias() {
  AbaDetalhe a = AbaDeDetalhe(
      QStringLiteral("TabSheet1"), QStringLiteral("Referências"), pccs::kReferencias,
      {CampoTela(QStringLiteral("A1"), QStringLiteral("IDREFERENCIA"), QStringLiteral("Código")),
       CampoTela(QStringLiteral("B1"), QStringLiteral("D_DATA"), QStringLiteral("Data"),
                 CampoTela::Tipo::Data),
       CampoTela(QStringLiteral("B2"), kValor, QStringLiteral("Valor"), CampoTela::Tipo::Valor)},
      {{QStringLiteral("IDREFERENCIA"), QStringLiteral("Código")},
       {kValor, QStringLiteral("Valor"), kMascaraDinheiro, Qt::AlignRight | Qt::AlignVCenter},
       {QStringLiteral("D_DATA"), QStringLiteral("Data")}},
      kIdPccs,
      QStringLiteral("Atenção, primeiro cadastre o PCCS para em seguida cadastrar as Referências"));
  // An empty path is the plan row itself. The level right above the references is the classes,
  // {0}, but the code tested first, with the message about the PCCS, is the plan's.
  a.caminhoChavePai = QVector<int>{};
  a.mensagemSemLinhaPai = QStringLiteral(
      "Atenção, primeiro cadastre a Classe para em seguida cadastrar as Referências");
  // The references belong to the class current on "Classes / Faixas": said above them.
  a.legenda = [](TFrm_Cadastro& f) {
    const Conjunto* classes = f.nivel(pccs::kClasses);
    // A negative current row means that no class is selected, and then there is no range to show.
    if (!classes || classes->atual() < 0)
      return QStringLiteral("Classe: nenhuma (cadastre-a em \"Classes / Faixas\")");
    // The list is rebuilt at each call, so the legend follows the rows as the form holds them. A
    // current class with years 6 and 10 gives "(6 a 10 anos)".
    const regras::FaixaClasse c = faixasDoPlano(classes).value(classes->atual());
    return QStringLiteral(
               "Classe: %1 (%2 a %3 anos). Para outra classe, selecione-a em "
               "\"Classes / Faixas\".")
        .arg(c.classe)
        .arg(c.anoInicial)
        .arg(c.anoFinal);
  };
  return a;
}

// A SIOPE category on its tab: the code, its lookup, its name, and the button that opens
// the category's own register (in any state; nothing comes back from it).
void categoria(DescricaoCadastro& d, const char* procura, const char* controle, const char* coluna,
               const QString& rotulo, const char* nome, const char* controleNome,
               const QString& rotuloNome, const char* botao, const QString& legenda,
               const char* cadastro, const char* botaoCadastro, const QString& legendaCadastro) {
  CampoPesquisa p;
  p.procura = QString::fromLatin1(procura);
  p.codigo = CampoTela(QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo,
                       CampoTela::Tipo::Inteiro);
  p.codigo.formato.clear();
  p.codigo.pagina = kPaginaSiope;
  p.nome = CampoTela(QString::fromLatin1(controleNome), QString::fromLatin1(nome), rotuloNome);
  p.botao = QString::fromLatin1(botao);
  p.legendaBotao = legenda;
  AdicionaCampoPesquisa(d, p);
  BotaoAcao b;
  b.objeto = QString::fromLatin1(botaoCadastro);
  b.legenda = legendaCadastro;
  b.pagina = kPaginaSiope;
  b.dica = QStringLiteral("Cadastra");
  b.aoLadoDe = p.codigo.controle;
  b.colunaAoLado = 3;
  // The class name is captured as a QString of its own, since the lambda is kept in the
  // description and runs after this call has returned.
  b.aoClicar = [classe = QString::fromLatin1(cadastro)](TFrm_Cadastro& f) {
    AbreCadastro(classe, &f);
  };
  d.botoes << b;
}

}  // namespace

DescricaoCadastro DescricaoPCCS() {
  // The generic code-and-name description supplies the base; the lines below replace its query and
  // add to its fields, pages and tabs, so they must come after it.
  DescricaoCadastro d = DescricaoCodigoNome({QStringLiteral("TFrm_PCCS"), QStringLiteral("P C C S"),
                                             QStringLiteral("PCCS"), kIdPccs,
                                             QStringLiteral("PCCS"), true, QStringLiteral("PCCS"),
                                             QStringLiteral("Código"), QStringLiteral("P C C S")});
  // The category names are joined in, shown only; the two SIOPE texts travel in the row
  // without a control.
  d.dados.sql = QStringLiteral(
      "SELECT A.IDPCCS, A.PCCS, A.NIVEL, A.DIGITADO, A.ULTIMO, A.SIOPE_TIPOCATEGORIA, "
      "A.SIOPE_CATEGORIAPROFISSIONAL, A.SIOPE, A.I_TIPOCATEGORIA, A.I_CODIGOCATEGORIA, "
      "B.TIPO AS TIPOCATEGORIA, C.CATEGORIA AS CATEGORIA_SIOP FROM PCCS A "
      "LEFT JOIN CATEGORIATIPO B ON A.I_TIPOCATEGORIA = B.I_TIPO "
      "LEFT JOIN CATEGORIACODIGO C ON A.I_CODIGOCATEGORIA = C.I_CODIGO WHERE A.IDPCCS=:UM");
  // N is one of the two items the list below offers, so a new plan begins outside the SIOPE
  // transmission.
  d.dados.valoresIniciais.insert(QStringLiteral("SIOPE"), QStringLiteral("N"));
  // Has to be the first detail of the plan: pccs::kClasses reaches it by index 0.
  d.dados.detalhes.append(classes());
  d.campos << CampoTela(QStringLiteral("C2"), QStringLiteral("NIVEL"),
                        QStringLiteral("Nível / Classe"));

  d.paginas << PaginaCadastro{kPaginaSiope, QStringLiteral("S I O P E"), {}, {}, {}};
  CampoTela siope(QStringLiteral("C70"), QStringLiteral("SIOPE"),
                  QStringLiteral("Este PCCS, faz parte da transmissão do SIOPE?"),
                  CampoTela::Tipo::Lista);
  siope.itens = {QStringLiteral("S"), QStringLiteral("N")};
  siope.pagina = kPaginaSiope;
  d.campos << siope;
  // The code is a column of PCCS and the name an alias from the joined table, so these strings
  // must match the query's aliases. The outer joins keep the plan readable when it has no
  // category; the name is then null.
  categoria(d, "TFrm_ProcuraCategoriaTipo", "C300", "I_TIPOCATEGORIA", QStringLiteral("Cód.Tipo"),
            "TIPOCATEGORIA", "DBEdit18", QStringLiteral("Tipo de Categoria"), "SpeedButton22",
            QStringLiteral("&a"), "TFrm_CategoriaTipo", "SpeedButton21", QStringLiteral("&b"));
  categoria(d, "TFrm_ProcuraCategoriaCodigo", "C350", "I_CODIGOCATEGORIA",
            QStringLiteral("Cód.Categoria"), "CATEGORIA_SIOP", "DBEdit21",
            QStringLiteral("Categoria"), "SpeedButton23", QStringLiteral("&c"),
            "TFrm_CategoriaCodigo", "SpeedButton24", QStringLiteral("&d"));

  d.sqlPesquisa = QStringLiteral(
      "SELECT A.IDPCCS, UPPER(A.PCCS) AS PCCS, UPPER(A.NIVEL) AS NIVEL FROM PCCS A "
      "ORDER BY A.IDPCCS");
  d.colunasPesquisa << ColunaPesquisa{QStringLiteral("NIVEL"), QStringLiteral("Nível")};
  d.sqlPesquisaComposta = QStringLiteral("SELECT IDPCCS, PCCS, NIVEL FROM PCCS");
  // Copied only after NIVEL has been added, so that both searches show the same columns.
  d.colunasPesquisaComposta = d.colunasPesquisa;
  // Its rows keep the order the database returns.
  d.tituloClicavelComposta = false;

  d.abas << abaClasses() << abaReferencias();
  d.verificarAntesSalvar = confereFaixas;
  return d;
}

}  // namespace cad
