#include "registers/uFrm_Orgaos.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>

#include "app/naturezas/NaturezasCadastro.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/ControlesCadastro.h"
#include "registers/GradeCampos.h"
#include "registers/uFrm_Cadastro.h"

namespace cad {

namespace {

using Tipo = CampoTela::Tipo;

const QString kImagemVazia = QStringLiteral("Limpa.JPG");

const QStringList kCodigosRecolhimento = {
    QStringLiteral("115 - RECOLHIMENTO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL."),
    QStringLiteral("130 - RECOLHIMENTO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL RELATIVAS AO "
                   "TRABALHADOR AVULSO PORTURARIO."),
    QStringLiteral("135 - RECOLHIMENTO E/OU DECLARACAO AO FGTS E INFORMACOES A PREVIDENCIA "
                   "SOCIAL RELATIVAS AO TRABALHADOR AVULSO NAO PORTUARIO;"),
    QStringLiteral("145 - RECOLHIMENTO AO FGTS DE DIREFERENCAS APURADAS PELA CAIXA."),
    QStringLiteral("150 - RECOLHIMENTO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL DE EMPRESA "
                   "PRESTADORA DE SERVICOS COM CESSAO DE MAO-DE-OBRA E EMPRESA DE TRABALHO "
                   "TEMPORARIO LEI Nº 6.019/74, EM RELACAO AOS EMPREGADOS CEDIDOS, OU DE OBRA DE "
                   "CONSTRUCAO CIVIL - EMPREITADA PARCIAL."),
    QStringLiteral("155 - RECOLHIMETNO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL DE OBRA DE "
                   "CONSTRUCAO CIVIL - EMPREITADA PARCIAL."),
    QStringLiteral("211 - DECLARACAO PARA A PREVIDENCIA SOCIAL DE COOPERATIVA DE TRABALHO "
                   "RELATIVA AOS CONTRIBUINTES INDIVIDUAIS COOPERADOS QUE PRESTAM SERVICOS E "
                   "TOMADORES."),
    QStringLiteral("307 - RECOLHIMENTO DE PARCELAMENTO DE DEBITO COM FGTS."),
    QStringLiteral("317 - RECOLHIMENTO DE PARCELAMENTO DE DEBITO COM FGTS EDE EMPRESA COM "
                   "TOMADOR DE SERVICOS."),
    QStringLiteral("327 - RECOLHIMENTO DE PARCELAMENTO DE DEBITO COM FGTS PRIORIZANDO OS VALORES "
                   "DEVIDOS AOS TRABALHADORES."),
    QStringLiteral("337 - RECOLHIMENTO DE PARCELAMENTO DE DEBITO COM O FGTS DE EMPRESA COM "
                   "TOMADOR DE SERVICOS, PRIORIZANDO OS VALORES DEVIDOS AOS TRABALHADORES."),
    QStringLiteral("345 - RECOLHIMENTO DE PARCELAMENTO DE DEBITO COM O FGTS RELATIVO A DIFERENCA "
                   "DE RECOLHIMENTO, PRIORIZANDO OS VALORES DEVIDOS AOS TRABALHADORES."),
    QStringLiteral("418 - RECOLHIMENTO RECURSAL PARA O FGTS."),
    QStringLiteral("604 - RECOLHIMENTO AO FGTS DE ENTIDADES COM FINS FILANTROPICOS - DECRETO-LEI "
                   "Nº 194, DE 24/02/1967 (COMPETENCIAS ANTERIORES A 10/1989)."),
    QStringLiteral("608 - RECOLHIMENTO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL RELATIVO A "
                   "DIRIGENTE SINDICAL."),
    QStringLiteral("640 - RECOLHIMENTO AO FGTS PARA EMPREGADO NAO OPTANTE (COMPETENCIA ANTERIOR "
                   "A 10/1988)."),
    QStringLiteral("650 - RECOLHIMENTO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL RELATIVO A "
                   "ANISTIADOS, RECLAMATORIA TRABALHAISTAS COM RECONHECIMENTO DE VINCULO, ACORDO "
                   "OU DISSIDIO OU CONVENCAO COLETIVA, COMISSAO CONCICILIACAO PREVIA OU NUCLEO "
                   "INTERSINDICAL CONCILIACAO TRABALHISTA."),
    QStringLiteral("660 - RECOLHIMENTO EXCLUSIVO AO FGTS RELATIVO A ANISTIADOS, CONVERSAO "
                   "LICENCA SAUDE EM ACIDENTE TRABALHO, RECLAMATORIA TRABALHISTA, ACORODO OU "
                   "DISSIDIO OU CONVENCAO COLETIVA, COMISSAO CONCILIACAO PREVIA OU NUCLEO "
                   "INTERSINDICAL CONCILIACAO TRABALHISTA."),
};

// A field of the body's register, with the input mask its column declares.
CampoTela campo(const char* controle, const char* coluna, const QString& rotulo) {
  CampoTela c(QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo);
  c.mascara = MascaraDaColuna(QStringLiteral("ORGAO"), c.coluna);
  return c;
}

CampoTela lista(const char* controle, const char* coluna, const QString& rotulo,
                const QStringList& itens) {
  CampoTela c(QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, Tipo::Lista);
  c.itens = itens;
  return c;
}

// A page of fields laid out on a grid, with a line of text above or below them.
struct PaginaDeCampos {
  QString objeto, titulo;
  QVector<CampoTela> campos;
  int porLinha = 2;
  QStringList linhaInteira;
  QString cabecalho, rodape;
  // The hint of a control, by its name.
  QHash<QString, QString> dicas;
};

void adicionaPagina(DescricaoCadastro& d, PaginaDeCampos p) {
  for (CampoTela& c : p.campos) {
    c.pagina = p.objeto;
    d.campos << c;
  }
  PaginaCadastro pg;
  pg.objeto = p.objeto;
  pg.titulo = p.titulo;
  pg.montar = [p](TFrm_Cadastro&, QWidget* corpo) {
    auto* grade = new QGridLayout(corpo);
    int linha = 0;
    if (!p.cabecalho.isEmpty())
      grade->addWidget(new QLabel(p.cabecalho, corpo), linha++, 0, 1, p.porLinha);
    MontaGrade(corpo, p.campos, p.porLinha, p.linhaInteira, linha);
    if (!p.rodape.isEmpty())
      grade->addWidget(new QLabel(p.rodape, corpo), grade->rowCount(), 0, 1, p.porLinha);
    for (auto i = p.dicas.cbegin(); i != p.dicas.cend(); ++i)
      if (auto* w = corpo->findChild<QWidget*>(i.key())) w->setToolTip(i.value());
  };
  d.paginas << pg;
}

QVector<CampoTela> camposCadastro() {
  CampoTela cnpj = campo("K1", "IDORGAO", QStringLiteral("CNPJ"));
  // The key again, for reading only.
  CampoTela cnpjLido = campo("DBEdit3", "IDORGAO", QStringLiteral("CNPJ [ 18 ]"));
  cnpjLido.mascara.clear();
  cnpjLido.somenteLeitura = true;
  return {
      cnpj,
      campo("C1", "ORGAO", QStringLiteral("Órgão")),
      campo("C2", "EMPRESA", QStringLiteral("Empresa [ 40 ]")),
      cnpjLido,
      campo("C3", "ENDERECO", QStringLiteral("Endereço [ 50 ]")),
      campo("C4", "NUMERO", QStringLiteral("Número")),
      campo("C5", "BAIRRO", QStringLiteral("Bairro [ 20 ]")),
      campo("C6", "CIDADE", QStringLiteral("Cidade [ 20 ]")),
      campo("C7", "UF", QStringLiteral("UF [ 02 ]")),
      campo("C8", "CEP_EMPRESA", QStringLiteral("CEP  [ 20 ]")),
      campo("C9", "TELEFONE_EMPRESA", QStringLiteral("Telefone Empresa [ 20 ]")),
      campo("C10", "EMAIL", QStringLiteral("Email [ 60 ]")),
      lista("C11", "CODIGO_FPAS", QStringLiteral("Código FPAS"),
            {QStringLiteral("582 - PADRÃO P/ORGÃOS PÚBLICOS")}),
      lista("C12", "CODIGO_GPS", QStringLiteral("Código GPS"), {QStringLiteral("2402 - PADRÃO")}),
      lista("C13", "CODIGO_CNAE", QStringLiteral("Código CNAE"),
            {QStringLiteral("8411600"), QStringLiteral("9700500")}),
      campo("C14", "CODIGO_IBGE", QStringLiteral("Código IBGE")),
      lista("C15", "CODIGO_RECOLHIMENTO", QStringLiteral("Código de Recolhimento"),
            kCodigosRecolhimento),
      campo("C16", "CPF_GESTOR", QStringLiteral("CPF GESTOR [ 14 ]"))};
}

PaginaDeCampos paginaSefip() {
  // Each return codes the types its own way: the lists are their layouts' codes.
  const QString rais = QStringLiteral("TIPO_INSC_RESPONSAVEL");
  const QString sefip = QStringLiteral("TIPO_INSC_RESPONSAVEL_SEFIP");
  const QStringList tiposInscricao = arquivos::TextosDosTipos(rais);
  const QStringList tiposInscricaoSefip = arquivos::TextosDosTipos(sefip);
  PaginaDeCampos p;
  p.objeto = QStringLiteral("TabSheet2");
  p.titulo = QStringLiteral("Responsável SEFIP");
  p.campos = {campo("C17", "NOME_RESPONSAVEL", QStringLiteral("Nome [ 30 ]")),
              campo("C18", "NOME_CONTATO_RESP", QStringLiteral("Contato [ 20 ]")),
              campo("C19", "ENDERECO_RESPONSAVEL", QStringLiteral("Endereço [ 50 ]")),
              campo("C20", "NUMERO_RESPONSAVEL", QStringLiteral("Número")),
              campo("C21", "BAIRRO_RESPONSAVEL", QStringLiteral("Bairro  [ 20 ]")),
              campo("C22", "CIDADE_RESPONSAVEL", QStringLiteral("Cidade [ 20 ]")),
              campo("C23", "UF_RESPONSAVEL", QStringLiteral("UF [ 02 ]")),
              campo("C24", "CEP_RESPONSAVEL", QStringLiteral("CEP  [ 20 ]")),
              campo("C25", "TELEFONE_RESPONSAVEL", QStringLiteral("Telefone Responsável [ 20 ]")),
              campo("C26", "EMAIL_RESPONSAVEL", QStringLiteral("Email  [ 60 ]")),
              lista("C27", "TIPO_INSC_RESPONSAVEL", QStringLiteral("Tipo Inscrição Resp. [ 20 ]"),
                    tiposInscricao),
              campo("C28", "INSCRICAO_RESPONSAVEL", QStringLiteral("CPF/CEI/CNPJ [ 14 ]")),
              lista("C29", "TIPO_INSC_RESPONSAVEL_SEFIP",
                    QStringLiteral("Tipo Inscrição Resp. [ 20 ] - SEFIP"), tiposInscricaoSefip),
              campo("C30", "CREA", QStringLiteral("CREA")),
              campo("C31", "CPF_RESPONSAVEL", QStringLiteral("CPF Responsável RAIS")),
              CampoTela(QStringLiteral("C32"), QStringLiteral("D_NASCIMENTO_RESPONSAVEL"),
                        QStringLiteral("Nascimento Responsável"), Tipo::Data)};
  const auto dica = [](const QString& arquivo, const QStringList& tipos) {
    return QStringLiteral(
               "Tipo de inscrição do responsável que a %1 declara, nos códigos do "
               "leiaute da %1: %2.")
        .arg(arquivo, tipos.join(QStringLiteral(", ")));
  };
  p.dicas.insert(QStringLiteral("C27"), dica(QStringLiteral("RAIS"), tiposInscricao));
  p.dicas.insert(QStringLiteral("C29"), dica(QStringLiteral("SEFIP"), tiposInscricaoSefip));
  return p;
}

PaginaDeCampos paginaDirf() {
  PaginaDeCampos p;
  p.objeto = QStringLiteral("TabSheet3");
  p.titulo = QStringLiteral("Responsável DIRF");
  p.campos = {campo("C33", "DIRF_RESPONSAVEL_NOME", QStringLiteral("Nome [ 60 ] *")),
              campo("C34", "DIRF_RESPONSAVEL_CPF", QStringLiteral("CPF [ 14 ] *")),
              campo("C35", "DIRF_RESPONSAVEL_DDD", QStringLiteral("DDD [ 2 ] *")),
              campo("C36", "DIRF_RESPONSAVEL_TELEFONE", QStringLiteral("Telefone [ 9 ] *")),
              campo("C37", "DIRF_RESPONSAVEL_RAMAL", QStringLiteral("Ramal [ 6 ]")),
              campo("C38", "DIRF_RESPONSAVEL_FAX", QStringLiteral("Fax [ 9 ]")),
              campo("C39", "DIRF_RESPONSAVEL_EMAIL", QStringLiteral("E-Mail [ 50 ]")),
              campo("C40", "CPF_GESTOR", QStringLiteral("CPF Gestor [ 14 ] *"))};
  p.linhaInteira = {QStringLiteral("C33")};
  p.rodape = QStringLiteral("* campos obrigatórios para transmissão da DIRF");
  return p;
}

PaginaDeCampos paginaAssinaturas() {
  PaginaDeCampos p;
  p.objeto = QStringLiteral("TabSheet4");
  p.titulo = QStringLiteral("Assinaturas");
  p.porLinha = 1;
  p.cabecalho = QStringLiteral("A S S I N A N T E - 01");
  // Printed on reports as typed.
  for (const auto& [controle, coluna, rotulo] :
       {std::tuple{"C41", "ASSINA1", QStringLiteral("Nome")},
        std::tuple{"C42", "FUNCAO1", QStringLiteral("Função")},
        std::tuple{"C43", "REGISTRO1", QStringLiteral("Registro Profissional")}}) {
    CampoTela c = campo(controle, coluna, rotulo);
    c.maiusculas = false;
    p.campos << c;
  }
  return p;
}

// The logo's page: the picture, the button that chooses it, the camera button (no camera is
// driven: it only follows the choice button) and the hidden button that shows the logo again.
void adicionaLogomarca(DescricaoCadastro& d) {
  CampoTela logo(QStringLiteral("Image1"), QStringLiteral("B_LOGO"), QString(), Tipo::Imagem);
  logo.pagina = QStringLiteral("TabSheet1");
  logo.botaoImagem = QStringLiteral("Botao_Inserir_Foto");
  logo.legendaBotaoImagem = QStringLiteral(" Escolha Foto     ");
  logo.imagemVazia = kImagemVazia;
  d.campos << logo;

  PaginaCadastro pg;
  pg.objeto = logo.pagina;
  pg.titulo = QStringLiteral("Logomarca");
  pg.montar = [logo](TFrm_Cadastro& f, QWidget* corpo) {
    auto* grade = new QGridLayout(corpo);
    grade->addWidget(CriaControle(logo, corpo), 0, 0, 1, 2);
    auto botao = [corpo](const char* nome, const QString& legenda) {
      auto* b = new QPushButton(legenda, corpo);
      b->setObjectName(QString::fromLatin1(nome));
      b->setAutoDefault(false);
      return b;
    };
    grade->addWidget(botao("Botao_Inserir_Foto", logo.legendaBotaoImagem), 1, 0);
    grade->addWidget(botao("Botao_WebCam", QStringLiteral("Fotografar com Webcam")), 1, 1);
    QPushButton* ver = botao("Botao_Ver_FOTO", QStringLiteral("Ver Foto"));
    ver->hide();
    QObject::connect(ver, &QPushButton::clicked, &f, [&f] {
      const bd::Valor v = f.dados().valor(QStringLiteral("B_LOGO"));
      MostraImagem(f.controle(QStringLiteral("Image1")), v.nulo() ? QByteArray() : v.bytes(),
                   kImagemVazia);
    });
  };
  pg.aoMostrar = [](TFrm_Cadastro& f) {
    const bool editando = f.dados().editando();
    for (const char* nome : {"Botao_Inserir_Foto", "Botao_WebCam"})
      if (QWidget* b = f.controle(QString::fromLatin1(nome))) b->setEnabled(editando);
    if (auto* ver = qobject_cast<QPushButton*>(f.controle(QStringLiteral("Botao_Ver_FOTO"))))
      ver->click();
  };
  d.paginas << pg;
}

}  // namespace

DescricaoCadastro DescricaoOrgaos() {
  DescricaoCadastro d;
  d.classe = QStringLiteral("TFrm_Orgaos");
  d.titulo = QStringLiteral("Órgão");
  d.dados.tabela = QStringLiteral("ORGAO");
  d.dados.sql = QStringLiteral(
      "SELECT A.IDORGAO, A.ORGAO, A.EMPRESA, A.ENDERECO, A.NUMERO, A.TELEFONE_EMPRESA, "
      "A.BAIRRO, A.CIDADE, A.UF, A.CEP_EMPRESA, A.EMAIL, A.CODIGO_FPAS, A.CODIGO_GPS, "
      "A.CODIGO_CNAE, A.CODIGO_RECOLHIMENTO, A.CPF_GESTOR, A.CODIGO_IBGE, A.B_LOGO, "
      "A.NOME_RESPONSAVEL, A.NOME_CONTATO_RESP, A.ENDERECO_RESPONSAVEL, A.NUMERO_RESPONSAVEL, "
      "A.BAIRRO_RESPONSAVEL, A.CIDADE_RESPONSAVEL, A.UF_RESPONSAVEL, A.CEP_RESPONSAVEL, "
      "A.TELEFONE_RESPONSAVEL, A.TIPO_INSC_RESPONSAVEL, A.INSCRICAO_RESPONSAVEL, "
      "A.TIPO_INSC_RESPONSAVEL_SEFIP, A.EMAIL_RESPONSAVEL, A.CREA, A.CPF_RESPONSAVEL, "
      "A.D_NASCIMENTO_RESPONSAVEL, A.DIRF_RESPONSAVEL_NOME, A.DIRF_RESPONSAVEL_CPF, "
      "A.DIRF_RESPONSAVEL_DDD, A.DIRF_RESPONSAVEL_TELEFONE, A.DIRF_RESPONSAVEL_RAMAL, "
      "A.DIRF_RESPONSAVEL_FAX, A.DIRF_RESPONSAVEL_EMAIL, A.ASSINA1, A.FUNCAO1, A.REGISTRO1, "
      "A.DIGITADO, A.ULTIMO FROM ORGAO A WHERE A.IDORGAO=:UM");
  d.dados.chave = QStringList{QStringLiteral("IDORGAO")};
  // A new body starts as the installation's own; the clerk may change both.
  d.dados.aoInserir = [](Conjunto& c) {
    c.definirDireto(QStringLiteral("IDORGAO"), Global.OrgaoCNPJ);
    c.definirDireto(QStringLiteral("ORGAO"), Global.OrgaoNome);
  };
  // Opens on the installation's body, not on a first code; the key is never padded nor
  // refused for being zeros.
  d.primeiraChave = [] { return bd::Parametros{{QStringLiteral("UM"), Global.OrgaoCNPJ}}; };
  d.colunaChave = QStringLiteral("IDORGAO");

  d.campos = camposCadastro();
  d.montarCadastro = [campos = d.campos](TFrm_Cadastro&, QWidget* corpo) {
    MontaGrade(corpo, campos, 2, {QStringLiteral("C1"), QStringLiteral("C15")});
  };
  adicionaLogomarca(d);
  adicionaPagina(d, paginaSefip());
  adicionaPagina(d, paginaDirf());
  adicionaPagina(d, paginaAssinaturas());

  // The table keeps one row: every reader takes the first.
  d.antesNovo = [](TFrm_Cadastro&) {
    if (ConexaoPrincipal().valor(QStringLiteral("SELECT COUNT(IDORGAO) FROM ORGAO")).inteiro() == 0)
      return true;
    Atencao(QStringLiteral("Atenção, Órgão já cadastrado!"));
    return false;
  };

  d.sqlPesquisa =
      QStringLiteral("SELECT A.IDORGAO, UPPER(A.ORGAO) AS ORGAO FROM ORGAO A ORDER BY A.IDORGAO");
  d.colunasPesquisa = {{QStringLiteral("IDORGAO"), QStringLiteral("CNPJ")},
                       {QStringLiteral("ORGAO"), QStringLiteral("ORGAO")}};
  d.sqlPesquisaComposta = QStringLiteral("SELECT IDORGAO, ORGAO FROM ORGAO");
  d.colunasPesquisaComposta = {{QStringLiteral("IDORGAO"), QStringLiteral("CNPJ")},
                               {QStringLiteral("ORGAO"), QStringLiteral("Órgão")}};
  return d;
}

}  // namespace cad
