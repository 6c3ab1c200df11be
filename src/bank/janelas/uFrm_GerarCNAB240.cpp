#include "bank/janelas/uFrm_GerarCNAB240.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dados/CaminhoNoSistema.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Gravador.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobal.h"

namespace {

const QString kTitulo = QStringLiteral("Banco do Brasil - CNAB 240");
const QString kGerar = QStringLiteral("Gerar Arquivo Banco do Brasil");
const QString kCancelada = QStringLiteral("Atenção, geração cancelada!");
const QString kSucesso = QStringLiteral("Arquivo gerado com sucesso!");

// The work places or cost centres with a month record in the period, by code.
struct Grupos {
  remessa::TipoFiltro tipo;
  const char* sql;
};
const Grupos kLocacoes{remessa::TipoFiltro::Locacao,
                       "SELECT A.IDLOCACAO, B.LOCACAO FROM MENSAL A LEFT JOIN LOCACOES B ON "
                       "A.IDLOCACAO = B.IDLOCACAO WHERE A.MES = :MES AND A.ANO = :ANO GROUP BY "
                       "A.IDLOCACAO, B.LOCACAO ORDER BY A.IDLOCACAO"};
const Grupos kCentros{remessa::TipoFiltro::Centro,
                      "SELECT A.IDCENTRO, B.CENTRO FROM MENSAL A LEFT JOIN CENTROS B ON "
                      "A.IDCENTRO = B.IDCENTRO WHERE A.MES = :MES AND A.ANO = :ANO GROUP BY "
                      "A.IDCENTRO, B.CENTRO ORDER BY A.IDCENTRO"};

}  // namespace

TFrm_GerarCNAB240::TFrm_GerarCNAB240(bd::Conexao& conexao, QWidget* pai)
    : TFrm_Remessa240(conexao,
                      {.titulo = kTitulo,
                       .legendaGerar = kGerar,
                       .familia = FamiliaAutorizacao::CNABSIACC240,
                       .grupo = true,
                       .gerarPorFiltro = true,
                       .compromisso = false,
                       .remessa = true},
                      pai),
      bradesco_(Global.BancoRemessa == 237) {
  setObjectName(QStringLiteral("TFrm_GerarCNAB240"));
  auto* linha = new QHBoxLayout;
  botoes_->addLayout(linha);
  const auto botao = [this, linha](const QString& nome, const QString& legenda) {
    auto* b = new QPushButton(legenda, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    linha->addWidget(b);
    return b;
  };
  Botao_Gerar_Locacoes =
      botao(QStringLiteral("Botao_Gerar_Locacoes"), QStringLiteral("Gerar Remessa - Locações"));
  Botao_Gerar_Centros = botao(QStringLiteral("Botao_Gerar_Centros"),
                              QStringLiteral("Gerar Remessa - Centro de Custo"));
  CBRemessaNome = new QCheckBox(QStringLiteral("Remessa com Nome"), this);
  CBRemessaNome->setObjectName(QStringLiteral("CBRemessaNome"));
  CBRemessaNome->setChecked(true);
  linha->addWidget(CBRemessaNome);
  BitBtn1 = botao(QStringLiteral("BitBtn1"), QStringLiteral("NSA - Válidado"));
  Arquivo = new QLabel(this);
  Arquivo->setObjectName(QStringLiteral("Arquivo"));
  Arquivo->hide();
  connect(Botao_Gerar_Locacoes, &QPushButton::clicked, this,
          [this] { protegido([this] { GerarPorGrupo(remessa::TipoFiltro::Locacao); }); });
  connect(Botao_Gerar_Centros, &QPushButton::clicked, this,
          [this] { protegido([this] { GerarPorGrupo(remessa::TipoFiltro::Centro); }); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { protegido([this] { ValidaNSA(); }); });
  dataMudou();
}

void TFrm_GerarCNAB240::dataMudou() {
  TFrm_Remessa240::dataMudou();
  if (!Botao_Gerar_Locacoes) return;
  // In Banco do Brasil mode a file per group is not offered.
  const bool porGrupo = bradesco_ && dataCompleta();
  Botao_Gerar_Locacoes->setEnabled(porGrupo);
  Botao_Gerar_Centros->setEnabled(porGrupo);
}

void TFrm_GerarCNAB240::convenioEscolhido() {
  if (!Global.NSAAutomatico) return;
  const int ultima = convenio(QStringLiteral("REMESSA")).toInt();
  ED_NSA->setText(FormataInteiro(QStringLiteral("000000"), ultima + 1));
}

void TFrm_GerarCNAB240::Gerar() {
  if (!bradesco_) {
    geraBancoDoBrasil();
    return;
  }
  if (!temServidores() || !dataValida()) return;
  // Whatever would refuse the file is said before a path is asked for.
  if (!aceita(bradesco::Recusa(dadosBradesco(selecao(), foraDoArquivo())))) return;
  const QString caminho = escolheBradesco();
  if (caminho.isEmpty()) return;
  if (const arquivos::ResultadoArquivo r = gravaBradesco(caminho); r.gravado) {
    const QString sucesso = ComLocalDoArquivo(kSucesso, caminho);
    const QString fim = comForaDoArquivo(sucesso, r.problemas);
    MostraFimDaGeracao(fim, fim != sucesso);
  }
}

bradesco::Remessa TFrm_GerarCNAB240::dadosBradesco(const bd::Linhas& selecao,
                                                   const bd::Linhas& fora) const {
  bradesco::Remessa r =
      bradesco::DoConvenio([this](const QString& coluna) { return convenio(coluna); });
  r.pagamento = QDate(Ano->text().toInt(), Mes->text().toInt(), Dia->text().toInt());
  r.geracao = QDate::currentDate();
  r.selecao = selecao;
  r.razoes = bradesco::RazoesBradesco(Global.PastaSistema);
  r.fora = fora;
  return r;
}

QString TFrm_GerarCNAB240::escolheBradesco() {
  const QString caminho = escolheArquivo(
      bradesco::NomeArquivo(Dia->text(), Mes->text(), ED_NSA->text()), QStringLiteral("*.*"));
  if (caminho.isEmpty()) Atencao(kCancelada);
  return caminho;
}

arquivos::ResultadoArquivo TFrm_GerarCNAB240::gravaBradesco(const QString& caminho) {
  Arquivo->setText(caminho);
  Global.ArquivoRemessa = caminho;
  const arquivos::ResultadoArquivo res =
      bradesco::Grava(caminho, dadosBradesco(selecao(), foraDoArquivo()));
  if (!res.gravado) Erro(res.erro);
  return res;
}

void TFrm_GerarCNAB240::GerarPorGrupo(remessa::TipoFiltro tipo) {
  // The buttons are offered in Bradesco mode only.
  if (!bradesco_) return;
  bool ok = false;
  int numero = ED_NSA->text().toInt(&ok);
  if (!ok) {
    Atencao(
        QStringLiteral("Atenção, procedimento cancelado!\nNSA - Número Sequencial do Arquivo, "
                       "Inválido!"));
    return;
  }
  if (!dataValida()) return;
  const Grupos& g = tipo == remessa::TipoFiltro::Centro ? kCentros : kLocacoes;
  bd::Linhas grupos;
  {
    bd::Transacao t(conexao_);
    grupos = t.consultar(QString::fromLatin1(g.sql), periodo_);
  }
  // Every group's employees are looked at before a path is asked for: a refusal names all
  // of them, and no group's file is written before another's is refused.
  const QString banco = convenio(QStringLiteral("EMPRESA_BANCO_CODIGO"));
  bd::Linhas todos, fora;
  for (const bd::Linha& grupo : grupos) {
    const remessa::FiltroSelecao filtro{g.tipo, grupo[0].texto()};
    todos += remessa::CarregaSelecao(conexao_, periodo_, banco, filtro);
    fora += remessa::CarregaForaDoArquivo(conexao_, periodo_, banco, filtro);
  }
  if (!aceita(bradesco::Recusa(dadosBradesco(todos, fora)))) return;
  // A group the bank pays nobody of gets no file: an empty credit file is not sent.
  const arquivos::ListaProblemas deixados = remessa::ForaDoArquivo(fora);
  if (todos.isEmpty()) {
    Atencao(comForaDoArquivo(NinguemParaOArquivo(DaFolha(periodo_)), deixados));
    return;
  }
  const QString base = escolheBradesco();
  if (base.isEmpty()) return;
  const QString pasta = caminho::PastaNoSistema(base);
  QStringList gravados;
  for (const bd::Linha& grupo : grupos) {
    const QString codigo = grupo[0].texto(), nome = grupo[1].texto();
    carregaSelecao({g.tipo, codigo}, nome);
    if (selecao().isEmpty()) continue;
    const QString caminho = bradesco::NomeArquivoGrupo(pasta, Dia->text(), Mes->text(), numero + 1,
                                                       CBRemessaNome->isChecked(), codigo, nome);
    // A failure while writing stops the run; the NSA edit keeps the last number written.
    if (!gravaBradesco(caminho).gravado) return;
    gravados << caminho;
    ++numero;
    ED_NSA->setText(FormataInteiro(QStringLiteral("000000"), numero));
  }
  const QString sucesso = ComLocalDosArquivos(kSucesso, gravados);
  const QString fim = comForaDoArquivo(sucesso, deixados);
  MostraFimDaGeracao(fim, fim != sucesso);
}

void TFrm_GerarCNAB240::ValidaNSA() {
  bool ok = false;
  const qint64 nsa = ED_NSA->text().toLongLong(&ok);
  if (!ok || ED_NSA->text().isEmpty()) {
    Atencao(cnab240::MensagemNSA());
    return;
  }
  if (!temConvenio()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado!"));
    return;
  }
  // The typed number by the declaration of the column that keeps it, as every typed value,
  // then through the checked writer.
  if (const QString recusa =
          entrada::RecusaDosDigitados({{Label23->text(), QStringLiteral("CONVENIOS"),
                                        QStringLiteral("REMESSA"), ED_NSA->text()}});
      !recusa.isEmpty()) {
    Atencao(recusa);
    return;
  }
  entrada::Problemas problemas;
  entrada::Gravador gravador(conexao_, colunas::Caminho::Cadastro, entrada::Politica::RecusaTudo,
                             problemas);
  const QString codigo = convenio(QStringLiteral("COD_CONVENIO"));
  const entrada::LinhaConferida linha = gravador.confere(
      QStringLiteral("CONVENIOS"), {{QStringLiteral("REMESSA"), nsa}}, Label23->text());
  if (linha.recusada) {
    Atencao(problemas.textoRecusa({}, {}, QStringLiteral("Nada foi gravado.")));
    return;
  }
  bd::Transacao t(conexao_);
  gravador.atualiza(t, linha, {{QStringLiteral("COD_CONVENIO"), codigo}});
  t.confirmar();
  Informacao(QStringLiteral("NSA Válidado!\n\nO convênio %1 fica com %2 como número da última "
                            "remessa (\"Nº Última Remessa\" em \"Convênios\").")
                 .arg(convenio(QStringLiteral("COD_CONVENIO")))
                 .arg(nsa));
}

TFrm_BancoDoBrasil::TFrm_BancoDoBrasil(bd::Conexao& conexao, QWidget* pai)
    : TFrm_Remessa240(conexao,
                      {.titulo = kTitulo,
                       .legendaGerar = kGerar,
                       .familia = FamiliaAutorizacao::CNABSIACC240,
                       .grupo = true,
                       .gerarPorFiltro = true,
                       .compromisso = false},
                      pai) {
  setObjectName(QStringLiteral("TFrm_BancoDoBrasil"));
}

void TFrm_BancoDoBrasil::Gerar() {
  geraBancoDoBrasil();
}
