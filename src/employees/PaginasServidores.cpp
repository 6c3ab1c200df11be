#include "employees/PaginasServidores.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/esquema/MovimentosAfastamento.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobal.h"
#include "employees/ImportacaoNoRegistro.h"
#include "employees/RegrasServidor.h"
#include "employees/uFrm_Servidores.h"
#include "registers/AbreCadastro.h"
#include "registers/CampoPesquisa.h"
#include "registers/ControlesCadastro.h"
#include "registers/ImportacaoLegado.h"
#include "registers/ProtocoloProcura.h"

using cad::CampoTela;
using Tipo = cad::CampoTela::Tipo;
using namespace srv::paginas;

namespace {

const QString kMsgAlterarServidor =
    QStringLiteral("Atenção, primeiro clique em alterar o Servidor");

// Fields of one page laid out in rows: the first field of a row starts it, the next ones sit
// beside it, one column each.
class Campos {
 public:
  explicit Campos(cad::DescricaoCadastro& d) : d_(d) {}

  void pagina(const QString& p, QVector<int> caminho = {}) {
    pagina_ = p;
    caminho_ = std::move(caminho);
    linha();
  }
  void nivel(QVector<int> caminho) { caminho_ = std::move(caminho); }
  // The fields that follow are of the month record, or again of the employee.
  void doMes() { nivel({srv::kMensal}); }
  void doServidor() { nivel({}); }
  void linha() { primeiro_.clear(); }
  void pula() { ++coluna_; }

  CampoTela& add(const char* controle, const char* coluna, const QString& rotulo,
                 Tipo tipo = Tipo::Edicao) {
    CampoTela c(QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, tipo);
    c.pagina = pagina_ == kCadastro ? QString() : pagina_;
    c.caminho = caminho_;
    if (primeiro_.isEmpty()) {
      primeiro_ = c.controle;
      coluna_ = 0;
    } else {
      c.aoLadoDe = primeiro_;
      c.colunaAoLado = ++coluna_;
    }
    d_.campos << c;
    return d_.campos.last();
  }
  CampoTela& data(const char* controle, const char* coluna, const QString& rotulo) {
    return add(controle, coluna, rotulo, Tipo::Data);
  }
  CampoTela& exibe(const char* controle, const char* coluna, const QString& rotulo,
                   Tipo tipo = Tipo::Edicao) {
    CampoTela& c = add(controle, coluna, rotulo, tipo);
    c.somenteLeitura = true;
    return c;
  }
  CampoTela& marca(const char* controle, const char* coluna, const QString& rotulo) {
    return add(controle, coluna, rotulo, Tipo::Marcacao);
  }
  CampoTela& lista(const char* controle, const char* coluna, const QString& rotulo,
                   const QStringList& itens) {
    CampoTela& c = add(controle, coluna, rotulo, Tipo::Lista);
    c.itens = itens;
    return c;
  }
  CampoTela& codificada(const char* controle, const char* coluna, const QString& rotulo,
                        QVector<QPair<QString, QString>> opcoes) {
    CampoTela& c = add(controle, coluna, rotulo, Tipo::ListaCodificada);
    c.opcoes = std::move(opcoes);
    return c;
  }

  // A code with its lookup button, its name and the button that opens its register.
  void pesquisa(const char* procura, const char* controle, const char* coluna,
                const QString& rotulo, const char* nome, const char* botao, const QString& legenda,
                const char* cadastro, const char* botaoCadastro, const QString& legendaCadastro) {
    linha();
    cad::CampoPesquisa p;
    p.procura = QString::fromLatin1(procura);
    p.codigo = CampoTela(QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo);
    p.codigo.pagina = pagina_ == kCadastro ? QString() : pagina_;
    p.codigo.caminho = caminho_;
    p.nome = CampoTela(QStringLiteral("DBEdit_") + QString::fromLatin1(nome),
                       QString::fromLatin1(nome), QString());
    p.botao = QString::fromLatin1(botao);
    p.legendaBotao = legenda;
    cad::AdicionaCampoPesquisa(d_, p);
    cad::BotaoAcao b;
    b.objeto = QString::fromLatin1(botaoCadastro);
    b.legenda = legendaCadastro;
    b.pagina = p.codigo.pagina;
    b.dica = QStringLiteral("Cadastro");
    b.aoLadoDe = p.codigo.controle;
    b.colunaAoLado = 3;
    b.aoClicar = [classe = QString::fromLatin1(cadastro)](TFrm_Cadastro& f) {
      cad::AbreCadastro(classe, &f);
    };
    d_.botoes << b;
    CadastrosAoLado().insert(b.objeto, QString::fromLatin1(cadastro));
    linha();
  }

  void botao(const char* objeto, const QString& legenda,
             std::function<void(TFrm_Servidores&)> acao) {
    cad::BotaoAcao b;
    b.objeto = QString::fromLatin1(objeto);
    b.legenda = legenda;
    b.pagina = pagina_ == kCadastro ? QString() : pagina_;
    if (primeiro_.isEmpty()) {
      primeiro_ = b.objeto;
      coluna_ = 0;
    } else {
      b.aoLadoDe = primeiro_;
      b.colunaAoLado = ++coluna_;
    }
    b.aoClicar = [acao = std::move(acao)](TFrm_Cadastro& f) {
      acao(static_cast<TFrm_Servidores&>(f));
    };
    d_.botoes << b;
  }

 private:
  cad::DescricaoCadastro& d_;
  QString pagina_;
  QVector<int> caminho_;
  QString primeiro_;
  int coluna_ = 0;
};

// The other bonds of one person (`mesmoCpf`) or every other bond, for the main bond and the
// pension payer.
cad::BotaoPesquisa outroVinculo(const char* objeto, const char* coluna, const char* aoLadoDe,
                                bool mesmoCpf) {
  cad::BotaoPesquisa b;
  b.objeto = QString::fromLatin1(objeto);
  b.legenda = QStringLiteral("...");
  b.coluna = QString::fromLatin1(coluna);
  b.aoLadoDe = QString::fromLatin1(aoLadoDe);
  b.mensagemNavegando = kMsgAlterarServidor;
  b.limparSemEscolha = true;
  b.escolher = [mesmoCpf](TFrm_Cadastro& f) {
    Global.IdServidorProcuraPrincipal = f.dados().texto(QStringLiteral("IDSERVIDOR"));
    Global.CPFProcuraPrincipal =
        srv::CpfDoOutroVinculo(f.dados().texto(QStringLiteral("CPF")), mesmoCpf);
    return cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraServidorPrincipal"), &f).codigo;
  };
  return b;
}

// Absence and maternity periods: a return strictly after the start.
bool periodoValido(TFrm_Cadastro& f, cad::Conjunto& c) {
  if (!f.dados().editando()) {
    Atencao(kMsgAlterarServidor);
    return false;
  }
  const auto data = [&c](const QString& coluna) {
    const bd::Valor v = c.valor(coluna);
    return v.nulo() ? QDate() : v.data();
  };
  const std::optional<QString> recusa = srv::RecusaDoPeriodo(data(QStringLiteral("D_AFASTAMENTO")),
                                                             data(QStringLiteral("D_RETORNO")));
  if (!recusa) return true;
  Atencao(*recusa);
  return false;
}

cad::AbaDetalhe listaDePeriodos(const char* objeto, const QString& pagina, int nivel,
                                const char* sufixo, const char* prefixo, const QString& qual) {
  cad::AbaDetalhe a;
  a.objeto = QString::fromLatin1(objeto);
  a.pagina = pagina;
  a.caminho = {nivel};
  a.sufixo = QString::fromLatin1(sufixo);
  const QString p = QString::fromLatin1(prefixo);
  CampoTela movimento(QStringLiteral("A_Mov") + p, QStringLiteral("MOVIMENTO"),
                      QStringLiteral("Movimento"));
  CampoTela inicio(QStringLiteral("B_Afast") + p, QStringLiteral("D_AFASTAMENTO"),
                   QStringLiteral("Dt.Afastamento"), Tipo::Data);
  inicio.aoLadoDe = movimento.controle;
  CampoTela retorno(QStringLiteral("B_Retorno") + p, QStringLiteral("D_RETORNO"),
                    QStringLiteral("Dt.Retorno"), Tipo::Data);
  retorno.aoLadoDe = movimento.controle;
  retorno.colunaAoLado = 2;
  a.campos = {movimento, inicio, retorno};
  a.grade = QStringLiteral("DBGrid_") + p;
  a.colunasGrade = {
      {"MOVIMENTO", "Movimento"}, {"D_AFASTAMENTO", "Dt.Afastamento"}, {"D_RETORNO", "Dt.Retorno"}};
  a.botaoAlterar = a.botaoCancelar = false;
  a.colunaChavePai = QStringLiteral("IDSERVIDOR");
  a.caminhoChavePai = QVector<int>{};
  a.mensagemSemPai =
      QStringLiteral("Atenção, primeiro cadastre o Servidor para em seguida cadastrar ") + qual;
  a.focoNovo = movimento.controle;
  a.verificarAntesSalvar = periodoValido;
  return a;
}

const QString kAvisoPensionista =
    QStringList{
        QString(),
        QStringLiteral("  Dados para o Registro INFPA (Informações do beneficiário da pensão "
                       "alimentícia) da DIRF."),
        QStringLiteral("     1 - Todo servidor que desconta a pensão alimentícia, obrigatoriamente "
                       "terá que informar os seguintes dados da pessoa que irá receber:"),
        QStringLiteral("         1 - Nome;"),
        QStringLiteral("         2 - CPF (a partir de 18 anos de idade);"),
        QStringLiteral("         3 - Data de nascimento;"),
        QStringLiteral("         4 - Relação de dependência (03-Cônjuge,04-Filho (a),06-Enteado "
                       "(a),08-Pai/Mãe,10-Agregado/Outros)."),
        QStringLiteral(
            "     2 - Todo servidor que desconta a pensão alimentícia (essa rubrica/evento "
            "deve estar identificada na DIRF com o código \"RTPA\");"),
        QStringLiteral("     3 - Os referidos dados do pensionista, serão informados na aba "
                       "DEPENDENTES, você cadastra o PENSIONISTA da mesma forma que cadastra um "),
        QStringLiteral("         DEPENDENTE, porém, a partir de agora, existirá entre os dados do "
                       "DEPENDENTE/PENSIONISTA, um novo campo intitulado PENSIONISTA, onde "),
        QStringLiteral(
            "         o mesmo virá com o valor padrão N, que significa Não é Pensionista, "
            "para tornar o DEPENDENTE um PENSIONISTA basta selecionar S no novo campo."),
        QStringLiteral(
            "     4 - Normalmente o pensionista não valerá para fins de SALÁRIO FAMÍLIA e "
            "DEPENDENTE IRRF, por esse motivo é importante salientar que as datas "),
        QStringLiteral("         geradas pelo sistema baseadas na data de nascimento: PRAZO INSS, "
                       "PRAZO RPPS e PRAZO IRRF DEVERÃO SER MANIPULADAS PARA UMA DATA IGUAL A DE "
                       "NASCIMENTO."),
    }
        .join(u'\r');

}  // namespace

QVector<QPair<QString, QString>> srv::CategoriasSefip() {
  QVector<QPair<QString, QString>> r;
  for (const char16_t* t : {
           u"01 - Empregado; ",
           u"02 - Trabalhador avulso; ",
           u"03 - Trabalhador não vinculado ao RGPS, mas com direito ao FGTS; ",
           u"04 - Empregado sob contrato de trabalho por prazo determinado - Lei nº 9.601/98, com "
           u"as alterações da Medida Provisória nº 2.164-41, de 24/08/2001.",
           u"05 - Contribuinte individual - Diretor não empregado com FGTS (Lei nº 8.036/90, art. "
           u"16); ",
           u"06 - Empregado doméstico; ",
           u"07 - Menor aprendiz - Lei n°10.097/2000; ",
           u"11 - Contribuinte individual - Diretor não empregado e demais empresários sem FGTS; ",
           u"12 - Demais agentes públicos; ",
           u"13 - Contribuinte individual - Trabalhador autônomo ou a este equiparado, inclusive o "
           u"operador de máquina, com contribuição sobre remuneração; trabalhador associado à "
           u"cooperativa de produção; ",
           u"14 - Contribuinte individual - Trabalhador autônomo ou a este equiparado, inclusive o "
           u"operador de máquina, com contribuição sobre salário-base; ",
           u"15 - Contribuinte individual - Transportador autônomo, com contribuição sobre "
           u"remuneração;",
           u"16 - Contribuinte individual - Transportador autônomo, com contribuição sobre "
           u"salário-base; ",
           u"17 - Contribuinte individual - Cooperado que presta serviços a empresas contratantes "
           u"da cooperativa de trabalho; ",
           u"18 - Contribuinte Individual - Transportador cooperado que presta serviços a "
           u"empresas contratantes da cooperativa de trabalho; ",
           u"19 - Agente Político; ",
           u"20 - Servidor Público ocupante, exclusivamente, de cargo em comissão, Servidor "
           u"Público ocupante de cargo temporário; ",
           u"21 - Servidor Público titular de cargo efetivo, magistrado, membro do Ministério "
           u"Público e do Tribunal e Conselho de Contas. ",
           u"22 - Contribuinte individual - contratado por outro contribuinte individual "
           u"equiparado à empresa ou por produtor rural pessoa física ou por missão diplomática e "
           u"repartição consular de carreira estrangeiras;",
           u"23 - Contribuinte individual - transportador autônomo contratado por outro "
           u"contribuinte individual equiparado à empresa ou por produtor rural pessoa física ou "
           u"por missão diplomática e repartição consular de carreira estrangeiras; ",
           u"24 - Contribuinte individual - Cooperado que presta serviços à entidade beneficente "
           u"de assistência social isenta da cota patronal, por intermédio da cooperativa de "
           u"trabalho; ",
           u"25 - Contribuinte individual - Transportador cooperado que presta serviços à "
           u"entidade beneficente de assistência social isenta da cota patronal, por intermédio "
           u"da cooperativa de trabalho. ",
           u"26 - Dirigente sindical, em relação ao adicional pago pelo sindicato; magistrado "
           u"classista temporário da Justiça do Trabalho; magistrado dos Tribunais Eleitorais, "
           u"quando, nas três situações, for mantida a qualidade de segurado empregado (sem "
           u"FGTS). ",
       }) {
    const QString s = QString::fromUtf16(t);
    r.append({s.left(2), s});
  }
  return r;
}

namespace {

// Each caption begins with its stored code, up to the first blank.
QVector<QPair<QString, QString>> porPrefixo(std::initializer_list<const char16_t*> legendas) {
  QVector<QPair<QString, QString>> r;
  for (const char16_t* t : legendas) {
    const QString s = QString::fromUtf16(t);
    r.append({s.section(u' ', 0, 0), s});
  }
  return r;
}

}  // namespace

QVector<QPair<QString, QString>> srv::EscolaridadesRais() {
  return porPrefixo({u"01 - ANALFABETO", u"02 - ATÉ 4ª SÉRIE", u"03 - 4ª SÉRIE COMPLETA",
                     u"04 - 5ª A 8ª SÉRIE", u"05 - 1º GRAU COMPLETO", u"06 - 2º GRAU INCOMPLETO",
                     u"07 - 2º GRAU COMPLETO", u"08 - SUPERIOR INCOMPLETO",
                     u"09 - SUPERIOR COMPLETO", u"10 - PÓS-GRADUAÇÃO/ESPECIALIZAÇÃO",
                     u"11 - MESTRADO", u"12 - DOUTORADO", u"13 - PÓS-DOUTORADO"});
}

QVector<QPair<QString, QString>> srv::RacasRais() {
  return porPrefixo({u"1 - Indigena", u"2 - Branca", u"4 - Preta", u"6 - Amarela", u"8 - Parda",
                     u"9 - Não Informada"});
}

namespace {

// The input mask the employee's column declares.
QString mascara(const char* coluna) {
  return cad::MascaraDaColuna(QStringLiteral("SERVIDORES"), QString::fromLatin1(coluna));
}

// A switch of a row of switches: control, column, caption.
struct Marca {
  const char* controle;
  const char* coluna;
  const char16_t* rotulo;
};

void marcas(Campos& c, std::initializer_list<Marca> lista) {
  for (const Marca& m : lista)
    c.marca(m.controle, m.coluna, QString::fromUtf16(m.rotulo));
}

// The title: the body, the period and its state.
QString tituloDoCadastro(srv::SituacaoPeriodo situacao) {
  const QString periodo =
      Global.OrgaoNome + QStringLiteral(" | Folha : ") + Global.PeriodoFolha.texto();
  return periodo +
         (situacao == srv::SituacaoPeriodo::Aberta ? QStringLiteral(" Aberta | ")
                                                   : QStringLiteral(" Fechada | ")) +
         QStringLiteral("Servidores");
}

// The hidden import tab: its code, gauge and button, which runs the registered import.
void montaImportacao(TFrm_Cadastro& f, QWidget* corpo) {
  const cad::ControlesImportacao c = cad::MontaControlesImportacao(corpo, "BitBtn8");
  c.grade->setRowStretch(4, 1);
  QObject::connect(c.botao, &QPushButton::clicked, &f, [&f, senha = c.senha, gauge = c.medidor] {
    srv::ImportaNoRegistro(f, senha->text(), gauge);
  });
}

// The tabs besides "Cadastro", in their order; two of them live inside another one.
QVector<cad::PaginaCadastro> paginasDoCadastro() {
  return {
      {kFinanceiro, QStringLiteral("Financeiro"), {}, {}, {}},
      {kInstitucional, QStringLiteral("Institucional"), {}, {}, {}},
      {kDependentes, QStringLiteral("Dependentes"), {}, {}, {}},
      {kBancarios, QStringLiteral("Dados Bancários / Profissionais"), {}, {}, {}},
      {kSustado, QStringLiteral("Auxílio Doença / Sustar"), kBancarios, {}, {}},
      {kSefip, QStringLiteral("SEFIP / SICAP / DIRF / RAIS"), {}, {}, {}},
      {kMaternidade, QStringLiteral("Licença Maternidade"), kSefip, {}, {}},
      {kImportacao, QStringLiteral("Importação"), {}, montaImportacao, {}},
      {kSiope, QStringLiteral("S I O P E / C O N J U G E"), {}, {}, {}},
  };
}

// --- Cadastro ---
void paginaCadastro(Campos& c, cad::DescricaoCadastro& d) {
  c.pagina(kCadastro);
  c.add("K1", "IDSERVIDOR", QStringLiteral("Matrícula"));
  c.add("C1J", "SERVIDOR", QStringLiteral("Servidor"));
  c.add("C2J", "CPF", QStringLiteral("C P F")).mascara = mascara("CPF");
  c.add("C3J", "PISPASEP", QStringLiteral("P I S / P A S E P")).mascara = mascara("PISPASEP");
  c.data("C4", "D_PISPASEP", QStringLiteral("Dt. PIS/PASEP"));
  c.linha();
  c.data("C5J", "D_NASCIMENTO", QStringLiteral("Dt. Nascimento"));
  c.add("C6", "RG", QStringLiteral("R G"));
  c.add("C7", "RGORGAO", QStringLiteral("Órgão Expedidor"));
  c.data("C8", "D_RG", QStringLiteral("Dt. Expedição"));
  c.add("C9", "RGUF", QStringLiteral("UF"));
  c.linha();
  c.add("C10J", "TITULO", QStringLiteral("Título Eleitor"));
  c.add("C11", "TITULOSECAO", QStringLiteral("Seção"));
  c.add("C12", "TITULOZONA", QStringLiteral("Zona"));
  c.add("C13", "DDD_FONE", QStringLiteral("DDD"));
  c.add("C14", "FONE", QStringLiteral("Telefone"));
  c.add("C15", "DDD_CELULAR", QStringLiteral("DDD"));
  c.add("C16", "CELULAR", QStringLiteral("Celular"));
  c.linha();
  c.add("C17", "CEP", QStringLiteral("C E P")).mascara = mascara("CEP");
  c.add("C18", "ENDERECO", QStringLiteral("Endereço"));
  c.add("C24", "NUMERO", QStringLiteral("Número"));
  c.add("C19", "COMPLEMENTO", QStringLiteral("Complemento"));
  c.linha();
  c.add("C20", "BAIRRO", QStringLiteral("Bairro"));
  c.add("C21", "CIDADE", QStringLiteral("Cidade"));
  c.add("C22", "UF", QStringLiteral("UF"));
  c.add("C23", "EMAIL", QStringLiteral("E-mail")).maiusculas = false;
  c.linha();
  c.add("C25J", "MAE", QStringLiteral("Mãe"));
  c.add("C26", "PAI", QStringLiteral("Pai"));
  c.add("C27", "NATURALIDADE", QStringLiteral("Naturalidade"));
  c.add("C28", "NATURALIDADEUF", QStringLiteral("UF"));
  c.linha();
  c.data("C100J", "D_ADMISSAO", QStringLiteral("Dt. Admissão"));
  c.lista("CSexo", "SEXO", QStringLiteral("Sexo"), {QStringLiteral("M"), QStringLiteral("F")});
  c.lista("CEstadoCivil", "ESTADOCIVIL", QStringLiteral("Estado Civil"),
          {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("V")});
  c.exibe("DBEdit_Principal", "VINCULO_PRINCIPAL", QStringLiteral("Vínculo Principal"));
  c.pula();  // the button beside it
  c.exibe("DBEdit_OrigemPensao", "ORIGEM_PENSAO", QStringLiteral("Pagador Pensão"));
  c.linha();
  CampoTela& foto = c.add("Image1", "B_FOTO", QString(), Tipo::Imagem);
  foto.botaoImagem = QStringLiteral("Botao_Inserir_Foto");
  foto.legendaBotaoImagem = QStringLiteral(" Escolha Foto     ");
  foto.imagemVazia = QStringLiteral("Limpa.JPG");
  d.botoesPesquisa << outroVinculo("Botao_Principal", "VINCULO_PRINCIPAL", "DBEdit_Principal", true)
                   << outroVinculo("Botao_OrigemPensao", "ORIGEM_PENSAO", "DBEdit_OrigemPensao",
                                   false);
  c.botao("Botao_Webcam", QStringLiteral("Fotografar com Webcam"), [](TFrm_Servidores&) {});
}

// --- Financeiro: the month's switches and totals, and the entry buttons ---
void paginaFinanceiro(Campos& c) {
  c.pagina(kFinanceiro);
  c.exibe("K5", "IDSERVIDOR", QStringLiteral("Matrícula"));
  // Beside short fields in its grid column: wide enough to be read.
  c.exibe("K7", "SERVIDOR", QStringLiteral("Servidor")).caracteresVisiveis = cad::kCaracteresDeNome;
  c.exibe("K12", "CPF", QStringLiteral("C P F"));
  c.exibe("K13", "PISPASEP", QStringLiteral("P I S / P A S E P"));
  c.linha();
  c.data("C82", "D_NASCIMENTO", QStringLiteral("Dt. Nascimento"));
  c.data("C73", "D_ADMISSAO", QStringLiteral("Dt. Admissão"));
  c.data("C74", "D_DEMISSAO", QStringLiteral("Dt. Demissão"));
  c.doMes();
  c.add("C81", "N_FALTAS", QStringLiteral("Faltas"), Tipo::Valor);
  c.marca("C84", "DECIMO_ANIV", QStringLiteral("Décimo no Aniversário"));
  c.linha();
  marcas(c, {{"C70", "DESCONTA_IRRF", u"Desconta IRRF"},
             {"C71", "DESCONTA_INSS", u"Desconta INSS"},
             {"C72", "DESCONTA_RPPS", u"Desconta RPPS"},
             {"C75", "LANCA_ANUENIO", u"Anuênio"},
             {"C76", "LANCA_TRIENIO", u"Triênio"},
             {"C77", "LANCA_QUINQUENIO", u"Quinquênio"},
             {"C78", "LANCA_DECENIO", u"Decênio"},
             {"C79", "LANCA_SALARIO", u"Lança Salário"},
             {"C80", "LANCA_FUNCAO", u"Lança Função"}});
  c.linha();
  c.exibe("DBEdit_Bruto", "N_BRUTO", QStringLiteral("Bruto"), Tipo::Valor);
  c.exibe("DBEdit_Descontos", "N_DESCONTOS", QStringLiteral("Descontos"), Tipo::Valor);
  c.exibe("DBEdit_Liquido", "N_LIQUIDO", QStringLiteral("Líquido"), Tipo::Valor);
  c.exibe("DBEdit_Previdencia", "PREVIDENCIA", QStringLiteral("Previdência"));
  c.exibe("DBEdit_DiasMaternidade", "I_DIASMATERNIDADE", QStringLiteral("Dias Maternidade"),
          Tipo::Inteiro)
      .formato = QStringLiteral("00");
  c.exibe("DBEdit_VlrMaternidade", "N_VLRMATERNIDADE", QStringLiteral("Valor Maternidade"),
          Tipo::Valor);
  c.linha();
  c.exibe("DBEdit_RPPSAliquota", "N_RPPS_ALIQUOTA", QStringLiteral("Alíquota RPPS"), Tipo::Valor);
  c.exibe("DBEdit_INSSAliquota", "N_INSS_ALIQUOTA", QStringLiteral("Alíquota INSS"), Tipo::Valor);
  const QString seisCasas = QStringLiteral("###,##0.000000");
  c.exibe("DBEdit_RPPSAcima", "N_RPPS_ACIMA", QStringLiteral("RPPS Acima"), Tipo::Decimal).formato =
      seisCasas;
  c.exibe("DBEdit_INSSAcima", "N_INSS_ACIMA", QStringLiteral("INSS Acima"), Tipo::Decimal).formato =
      seisCasas;
  c.doServidor();
  c.linha();
  c.botao("Botao_Credito", QStringLiteral("Lançar &Crédito"),
          [](TFrm_Servidores& f) { f.LancaCredito(); });
  c.botao("Botao_Debito", QStringLiteral("Lançar &Débito"),
          [](TFrm_Servidores& f) { f.LancaDebito(); });
  c.botao("Botao_ExcluiEvento", QStringLiteral("Excluir &Evento"),
          [](TFrm_Servidores& f) { f.ExcluiEvento(); });
  c.botao("Botao_HoraExtra50", QStringLiteral("Lançar &Hora Extra 50%"),
          [](TFrm_Servidores& f) { f.LancaHoraExtra(50); });
  c.botao("Botao_HoraExtra100", QStringLiteral("Lançar &Hora Extra 100%"),
          [](TFrm_Servidores& f) { f.LancaHoraExtra(100); });
  c.botao("BCalculo", QStringLiteral("Obtêm o Resultado"),
          [](TFrm_Servidores& f) { f.ObtemResultado(); });
}

// --- Institucional: the returns the bond goes to, its state and its codes ---
void paginaInstitucional(Campos& c) {
  c.pagina(kInstitucional);
  marcas(c, {{"C57", "RAIS", u"RAIS"},
             {"C58", "DIRF", u"DIRF"},
             {"C59", "SEFIP", u"SEFIP"},
             {"C60", "SICAP", u"SICAP"},
             {"C61", "DECIMO", u"Décimo"},
             {"Holerite", "HOLERITE", u"Holerite ON-Line"},
             {"Transparencia", "TRANSPARENCIA", u"Transparência"}});
  c.linha();
  c.data("C62", "D_ADMISSAO", QStringLiteral("Dt. Admissão"));
  c.doMes();
  c.lista("C55", "SITUACAO", QStringLiteral("Situação"),
          {QStringLiteral("ATIVO"), QStringLiteral("SUSTADO"), QStringLiteral("DEMITIDO")});
  c.data("C56", "D_SITUACAO", QStringLiteral("Dt. Situação"));
  c.doServidor();
  c.codificada("C201", "REGIME", QStringLiteral("Regime"),
               {{QStringLiteral("01"), QStringLiteral("01 - ESTATUTÁRIO")},
                {QStringLiteral("02"), QStringLiteral("02 - CELETISTA ")}});
  c.doMes();
  c.marca("FGTS", "FGTS", QStringLiteral("FGTS"));
  c.data("C100", "D_OPCAOFGTS", QStringLiteral("Dt. Opção FGTS"));
  c.pesquisa("TFrm_ProcuraCargos", "C63J", "IDCARGO", QStringLiteral("Cargo"), "CARGO",
             "SpeedButton1", QStringLiteral("&1"), "TFrm_Cargos", "SpeedButton2",
             QStringLiteral("&2"));
  c.pesquisa("TFrm_ProcuraCentros", "C64", "IDCENTRO", QStringLiteral("Centro de Custo"), "CENTRO",
             "SpeedButton3", QStringLiteral("&3"), "TFrm_Centros", "SpeedButton4",
             QStringLiteral("&4"));
  c.pesquisa("TFrm_ProcuraFuncoes", "C65", "IDFUNCAO", QStringLiteral("Cargo em Comissão"),
             "FUNCAO", "SpeedButton5", QStringLiteral("&5"), "TFrm_Funcoes", "SpeedButton6",
             QStringLiteral("&6"));
  c.pesquisa("TFrm_ProcuraLocacoes", "C66J", "IDLOCACAO", QStringLiteral("Locação"), "LOCACAO",
             "SpeedButton7", QStringLiteral("&7"), "TFrm_Locacoes", "SpeedButton8",
             QStringLiteral("&8"));
  c.pesquisa("TFrm_ProcuraPCCS", "C67", "IDPCCS", QStringLiteral("PCCS"), "PCCS", "SpeedButton9",
             QStringLiteral("&9"), "TFrm_PCCS", "SpeedButton10", QStringLiteral("&0"));
  c.doServidor();
  c.pesquisa("TFrm_ProcuraVinculos", "C82J", "IDVINCULO", QStringLiteral("Vínculo"), "VINCULO",
             "SpeedButton11", QStringLiteral("&a"), "TFrm_Vinculos", "SpeedButton12",
             QStringLiteral("&b"));
  c.pesquisa("TFrm_ProcuraEscolaridades", "C83J", "IDESCOLARIDADE", QStringLiteral("Escolaridade"),
             "ESCOLARIDADE", "SpeedButton13", QStringLiteral("&c"), "TFrm_Escolaridades",
             "SpeedButton14", QStringLiteral("&d"));
  c.add("C200", "DESCRICAOESCOLARIDADE",
        QStringLiteral("Caso Escolaridade = 7 - Outros, informe a Descrição da Escolaridade."));
  c.linha();
  c.doMes();
  c.lista("CSituacaoFuncional", "SITUACAOFUNCIONAL", QStringLiteral("Situação Funcional"),
          {QStringLiteral("TRABALHANDO"), QStringLiteral("APOSENTADO"),
           QStringLiteral("PENSIONISTA"), QStringLiteral("DEMITIDO")});
  c.lista("CTipoBeneficio", "TIPOBENEFICIO", QStringLiteral("Tipo de Benefício"),
          {QStringLiteral("INVALIDEZ"), QStringLiteral("IDADE"),
           QStringLiteral("TEMPO DE CONTRIBUIÇÃO"), QString()});
  c.doServidor();
}

// A field of a detail list, below the ones before it or `coluna` columns right of `aoLado`.
CampoTela campoDaLista(const char* controle, const char* coluna, const QString& rotulo,
                       Tipo tipo = Tipo::Edicao, const char* aoLado = nullptr, int col = 1) {
  CampoTela cc(QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, tipo);
  if (aoLado) {
    cc.aoLadoDe = QString::fromLatin1(aoLado);
    cc.colunaAoLado = col;
  }
  return cc;
}

// The dependants' list, with the dates the allowances and the tax count them until.
cad::AbaDetalhe listaDeDependentes() {
  cad::AbaDetalhe a;
  a.objeto = QStringLiteral("Dependentes");
  a.pagina = kDependentes;
  a.caminho = {srv::kDependentes};
  CampoTela relacao = campoDaLista("B2", "TIPO", QStringLiteral("Relação"), Tipo::Lista, "A1", 2);
  relacao.itens = QStringList{"CONJUGE", "FILHO", "PAI", "MAE", "SOBRINHO", "NETO", "OUTROS"};
  CampoTela cpf = campoDaLista("B9", "CPF_DEP", QStringLiteral("C P F"), Tipo::Edicao, "B4", 4);
  cpf.mascara = cad::MascaraDaColuna(QStringLiteral("DEPENDENTES"), QStringLiteral("CPF_DEP"));
  a.campos = {
      campoDaLista("A1", "IDDEPENDENTE", QStringLiteral("Número")),
      campoDaLista("B1", "DEPENDENTE", QStringLiteral("Dependente"), Tipo::Edicao, "A1", 1),
      relacao,
      campoDaLista("B3", "PERMANENTE", QStringLiteral("Permanente?(Inválido)"), Tipo::Marcacao,
                   "A1", 3),
      campoDaLista("B10", "PENSIONISTA", QStringLiteral("Pensionista ?"), Tipo::Marcacao, "A1", 4),
      campoDaLista("B4", "D_NASCIMENTO", QStringLiteral("Dt. Nascimento"), Tipo::Data),
      campoDaLista("B5", "D_INSS", QStringLiteral("Prazo INSS"), Tipo::Data, "B4", 1),
      campoDaLista("B6", "D_RPPS", QStringLiteral("Prazo RPPS"), Tipo::Data, "B4", 2),
      campoDaLista("B7", "D_IRRF", QStringLiteral("Prazo IRRF"), Tipo::Data, "B4", 3),
      cpf,
      campoDaLista("B8", "DOCUMENTO", QStringLiteral("Registro (Documento)"))};
  a.colunasGrade = {{"IDDEPENDENTE", "Número"},    {"DEPENDENTE", "Dependente"},
                    {"TIPO", "Relação"},           {"D_NASCIMENTO", "Dt. Nascimento"},
                    {"D_INSS", "Prazo INSS"},      {"D_RPPS", "Prazo RPPS"},
                    {"D_IRRF", "Prazo IRRF"},      {"PERMANENTE", "Permanente"},
                    {"PENSIONISTA", "Pensionista"}};
  a.colunaChavePai = QStringLiteral("IDSERVIDOR");
  a.caminhoChavePai = QVector<int>{};
  a.mensagemSemPai = QStringLiteral(
      "Atenção, primeiro cadastre o Servidor para em seguida cadastrar seus Dependentes");
  a.verificarAntesSalvar = [](TFrm_Cadastro&, cad::Conjunto& dep) {
    if (!dep.valor(QStringLiteral("D_NASCIMENTO")).nulo()) return true;
    Atencao(QStringLiteral("Atenção, necessário informar data de nascimento"));
    return false;
  };
  // The allowances and the tax follow the dependants now held.
  a.depoisExcluir = [](TFrm_Cadastro& f) { static_cast<TFrm_Servidores&>(f).ObtemResultado(); };
  return a;
}

// --- Dependentes ---
void paginaDependentes(Campos& c, cad::DescricaoCadastro& d) {
  c.pagina(kDependentes);
  c.botao("Botao_Pensionista", QStringLiteral("Pensionista ?"),
          [](TFrm_Servidores&) { Informacao(kAvisoPensionista); });
  d.botoes.last().dica = QStringLiteral("Dados do pensionista para a DIRF");
  d.abas << listaDeDependentes();
}

// The entries grid of "Financeiro", read only; lines are added and removed by the buttons.
cad::AbaDetalhe gradeDeLancamentos() {
  cad::AbaDetalhe a;
  a.objeto = QStringLiteral("Financeiro");
  a.pagina = kFinanceiro;
  a.caminho = {srv::kFinanceiro};
  a.sufixo = QStringLiteral("3");
  a.grade = QStringLiteral("DBGrid_Financeiro");
  a.botaoNovo = a.botaoSalvar = a.botaoAlterar = a.botaoCancelar = a.botaoExcluir = false;
  const Qt::Alignment direita = Qt::AlignRight;
  a.colunasGrade = {{"IDEVENTO", "Evento"},
                    {"EVENTO", "Descrição"},
                    {"AUTOMATICA", "A"},
                    {"TIPO", "T"},
                    {"REFERENCIA", "Ref."},
                    {"N_VALOR", "Valor", kMascaraDinheiro, direita},
                    {"I_PRAZO", "Prazo", {}, direita},
                    {"I_PRAZOT", "Prazo Total", {}, direita},
                    {"N_BASE", "Base Cálculo", kMascaraDinheiro, direita},
                    {"N_DESCONTO", "Desconto", kMascaraDinheiro, direita},
                    {"N_SALDO", "Saldo", kMascaraDinheiro, direita},
                    {"D_DATA", "Data"},
                    {"PRIORIDADE", "Prioridade", {}, direita}};
  return a;
}

// The sick-leave and suspension periods, with their SEFIP movement.
cad::AbaDetalhe listaDeSustados() {
  cad::AbaDetalhe sustado = listaDePeriodos("Sustado", kSustado, srv::kSustado, "4", "Sustado",
                                            QStringLiteral("Auxílio Doença / Sustar"));
  CampoTela sefip(QStringLiteral("B_SefipSustado"), QStringLiteral("MOVIMENTO_SEFIP"),
                  QStringLiteral(" Movimento SEFIP "), Tipo::ListaCodificada);
  for (const afastamento::Movimento& m : afastamento::Movimentos())
    sefip.opcoes.append({m.codigo, m.legenda});
  sustado.campos << sefip;
  sustado.colunasGrade << cad::ColunaPesquisa{QStringLiteral("MOVIMENTO_SEFIP"),
                                              QStringLiteral("SEFIP")};
  return sustado;
}

// --- Dados Bancários / Profissionais ---
void paginaBancarios(Campos& c, cad::DescricaoCadastro& d) {
  c.pagina(kBancarios);
  c.pesquisa("TFrm_ProcuraBancos", "C29", "IDBANCO", QStringLiteral("Banco"), "BANCO",
             "SpeedButton15", QStringLiteral("&e"), "TFrm_Bancos", "SpeedButton16",
             QStringLiteral("&f"));
  c.add("C30", "BANCO_AGENCIA", QStringLiteral("Agência"));
  c.add("C31", "BANCO_AGENCIA_DIGITO", QStringLiteral("Dígito"));
  c.add("C32", "BANCO_CONTA", QStringLiteral("Conta Corrente"));
  c.add("C33", "BANCO_CONTA_DIGITO", QStringLiteral("Dígito"));
  c.add("C34", "BANCO_OPERACAO", QStringLiteral("Operação"));
  c.lista("CNSGD", "BANCO_OPERACAO_SEM", QStringLiteral("Conta NSGD - Operação 4 Dígitos"),
          {QStringLiteral("S"), QStringLiteral("N"), QString()});
  d.abas << listaDeSustados();
}

// --- SEFIP / SICAP / DIRF / RAIS ---
void paginaSefip(Campos& c, cad::DescricaoCadastro& d) {
  c.pagina(kSefip);
  c.codificada("C85", "CATEGORIA_SEFIP", QStringLiteral("Categoria SEFIP"), srv::CategoriasSefip());
  c.linha();
  c.add("C88", "OCORRENCIA", QStringLiteral("Ocorrência"));
  c.add("C89", "CARTEIRA_PROFISSIONAL", QStringLiteral("Carteira Profissional"));
  c.add("C90", "CARTEIRA_SERIE", QStringLiteral("Série"));
  c.add("C91", "CARTEIRA_UF", QStringLiteral("UF"));
  c.data("C92", "D_CARTEIRA", QStringLiteral("Dt. Carteira"));
  c.linha();
  c.codificada("C86", "ESCOLARIDADERAIS", QStringLiteral("Grau de Instrução RAIS"),
               srv::EscolaridadesRais());
  c.codificada("C87", "RACA", QStringLiteral("Raça / Cor RAIS"), srv::RacasRais());
  d.abas << listaDePeriodos("Maternidade", kMaternidade, srv::kMaternidade, "5", "Maternidade",
                            QStringLiteral("Licença Maternidade"));
}

// --- S I O P E / C O N J U G E ---
void paginaSiope(Campos& c) {
  c.pagina(kSiope);
  c.pesquisa("TFrm_ProcuraSIOPELOCAL", "C83", "SIOPE_CODIGOLOCAL",
             QStringLiteral("Local de Exercício SIOPE"), "SIOPELOCALEXERCICIO", "SpeedButton17",
             QStringLiteral("&e"), "TFrm_SIOPE_LocalExercicio", "SpeedButton18",
             QStringLiteral("&f"));
  c.pesquisa("TFrm_ProcuraCategoriaTipo", "C300", "I_TIPOCATEGORIA",
             QStringLiteral("Tipo de Categoria"), "TIPOCATEGORIA", "SpeedButton19",
             QStringLiteral("&g"), "TFrm_CategoriaTipo", "SpeedButton20", QStringLiteral("&h"));
  c.pesquisa("TFrm_ProcuraCategoriaCodigo", "C350", "I_CODIGOCATEGORIA",
             QStringLiteral("Categoria"), "CATEGORIA_SIOP", "SpeedButton21", QStringLiteral("&i"),
             "TFrm_CategoriaCodigo", "SpeedButton22", QStringLiteral("&j"));
  c.add("C500", "PENSAO_MATRICULA", QStringLiteral("Matrícula do Instituidor"));
  c.add("C501", "PENSAO_CPF", QStringLiteral("C P F")).mascara = mascara("PENSAO_CPF");
  c.add("C502", "PENSAO_PISPASEP", QStringLiteral("P I S / P A S E P")).mascara =
      mascara("PENSAO_PISPASEP");
  c.data("C503", "PENSAO_NASCIMENTO", QStringLiteral("Dt. Nascimento"));
  c.data("C504", "PENSAO_FALECIMENTO", QStringLiteral("Dt. Falecimento"));
  c.linha();
  c.add("C505", "PENSAO_NOME", QStringLiteral("Nome do Instituidor"));
  c.lista("C506", "PENSAO_RELACAO", QStringLiteral("Relação"),
          {QStringLiteral("1 - Cônjuge, a companheira, o companheiro"),
           QStringLiteral("2 - Filho não emancipado, menor de 21 anos ou outra idade legislação "
                          "RPPS"),
           QStringLiteral("3 - Filho inválido ou com deficiência"), QStringLiteral("4 - Pais"),
           QStringLiteral("5 - Irmão não emancipado, menor de 21 anos ou inválido ou com "
                          "deficiência"),
           QStringLiteral("6 - Outros"), QString()});
  c.linha();
  c.add("Conjuge", "CONJUGE", QStringLiteral("Cônjuge"));
}

// A name looked up once per change even where a lookup field declares it again.
void buscasDeNomeUnicas(cad::DescricaoCadastro& d) {
  for (cad::DescricaoConjunto* n : {&d.dados, &d.dados.detalhes[srv::kMensal]}) {
    QVector<cad::BuscaNome> unicas;
    QStringList vistas;
    for (const cad::BuscaNome& b : n->buscasNome) {
      if (vistas.contains(b.colunaCodigo, Qt::CaseInsensitive)) continue;
      vistas << b.colunaCodigo;
      unicas << b;
    }
    n->buscasNome = unicas;
  }
}

// --- Searches ---
void pesquisas(cad::DescricaoCadastro& d) {
  d.sqlPesquisa = srv::SqlPesquisaServidores();
  d.colunasPesquisa = {{"IDSERVIDOR", "Matrícula"},
                       {"SERVIDOR", "Servidor"},
                       {"D_ADMISSAO", "Dt. Admissão"},
                       {"CPF", "C P F"},
                       {"PISPASEP", "P I S P A S E P"}};
  d.preencherNaPesquisa.insert(
      QStringLiteral("IDSERVIDOR"),
      colunas::Largura(QStringLiteral("SERVIDORES"), QStringLiteral("IDSERVIDOR")));
  d.cliqueAtualizaPesquisa = true;
  d.sqlPesquisaComposta = srv::SqlPesquisaCompostaServidores();
  d.colunasPesquisaComposta = d.colunasPesquisa;
}

}  // namespace

QHash<QString, QString>& srv::paginas::CadastrosAoLado() {
  static QHash<QString, QString> h;
  return h;
}

cad::DescricaoCadastro srv::paginas::DescricaoPaginas(SituacaoPeriodo situacao) {
  cad::DescricaoCadastro d;
  d.classe = QStringLiteral("TFrm_Servidores");
  d.titulo = tituloDoCadastro(situacao);
  d.dados = srv::DescricaoRegistroServidor();
  d.primeiraChave = [] { return bd::Parametros{{QStringLiteral("UM"), QString()}}; };
  d.parametrosFixos = [] { return bd::Parametros(Global.PeriodoFolha); };
  d.colunaChave = QStringLiteral("IDSERVIDOR");
  d.codigoInvalido = QStringLiteral("00000000");
  d.mensagemCodigoInvalido = QStringLiteral("Atenção, matricula inválida!");
  d.focoAlterar = QStringLiteral("C1J");
  d.paginas = paginasDoCadastro();

  // The order of the tabs' fields, buttons and lists is the order of the window.
  Campos c(d);
  paginaCadastro(c, d);
  paginaFinanceiro(c);
  paginaInstitucional(c);
  paginaDependentes(c, d);
  d.abas << gradeDeLancamentos();
  paginaBancarios(c, d);
  paginaSefip(c, d);
  paginaSiope(c);
  buscasDeNomeUnicas(d);
  pesquisas(d);
  return d;
}
