#include "registers/ImportacaoLegado.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStringList>
#include <memory>

#include "app/dados/Comando.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/LogCadastros.h"
#include "registers/uFrm_Cadastro.h"

namespace cad {

namespace {

const QString kMsgSenhaErrada = QStringLiteral("Atenção, senha errada!");
const QString kMsgImportacaoCancelada =
    QStringLiteral("Atenção, importação cancelada! O cadastro ficou como estava.");
const QString kMsgDeixadosDeFora =
    QStringLiteral("Atenção, importação concluída, mas estes registros ficaram de fora:");

QString sqlInsercao(const QString& tabela, const bd::Parametros& p) {
  QStringList colunas, marcas;
  for (const auto& [nome, valor] : p.itens()) {
    colunas << nome;
    marcas << QStringLiteral(":") + nome;
  }
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

}  // namespace

void LeDoLegado(const std::function<void(bd::Conexao&)>& ler) {
  if (!dmPrincipal) throw bd::ErroBanco(QStringLiteral("Não há conexão com o banco de dados."));
  bd::Conexao& legado = dmPrincipal->ConectaTamaril;
  const bool abriu = !legado.aberta();
  if (abriu) dmPrincipal->AbreBancoTamaril();
  const auto fecha = qScopeGuard([&] {
    if (abriu) legado.fechar();
  });
  ler(legado);
}

bool ImportaDoLegado(TFrm_Cadastro& f, const ImportacaoLegado& imp, const QString& senha) {
  if (senha != Global.SenhaImportacao) {
    Atencao(kMsgSenhaErrada);
    return false;
  }
  const QString contexto = QStringLiteral("Importação de %1").arg(imp.tabela);
  bd::Linhas origem;
  if (!ExecutaMostrandoFalha(
          lcCadastros, contexto + QStringLiteral(": leitura do banco legado"), [&] {
            LeDoLegado([&](bd::Conexao& legado) { origem = legado.consultar(imp.sqlOrigem); });
          }))
    return false;

  auto* gauge = f.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
  QStringList deixados;
  try {
    bd::Conexao& con = ConexaoPrincipal();
    bd::Transacao t(con);
    const int existentes =
        int(t.valor(QStringLiteral("SELECT COUNT(*) FROM ") + imp.tabela).inteiro());
    const int total = std::max(1, existentes + int(origem.size()));
    if (gauge) {
      gauge->setRange(0, total);
      gauge->setValue(0);
    }
    // The bar moves while the rows are written; the clerk's clicks wait for the end.
    int feitos = 0;
    const auto avanca = [&](int passos) {
      feitos += passos;
      if (gauge) MostraProgresso(gauge, feitos, total);
    };
    avanca(t.executar(QStringLiteral("DELETE FROM ") + imp.tabela));
    std::unique_ptr<bd::Comando> insere;
    for (const bd::Linha& l : origem) {
      const QString recusa = imp.recusar ? imp.recusar(l) : QString();
      if (!recusa.isEmpty()) {
        qCWarning(lcCadastros).noquote() << contexto << "- fora da importação:" << recusa;
        deixados << recusa;
        avanca(1);
        continue;
      }
      const bd::Parametros p = imp.mapear(l);
      if (!insere) insere = std::make_unique<bd::Comando>(con, sqlInsercao(imp.tabela, p));
      insere->definir(p).executar(t);
      avanca(1);
    }
    insere.reset();
    t.confirmar();
  } catch (const std::exception& e) {
    RegistraFalha(lcCadastros, contexto, e);
    Atencao(kMsgImportacaoCancelada + QStringLiteral("\n\n") + TextoParaOUsuario(e));
    return false;
  }

  // A row still being typed is dropped with the rest of the old register.
  ExecutaMostrandoFalha(lcCadastros, contexto, [&] {
    if (f.dados().editando()) f.dados().cancelar();
    f.AbreRegistro(imp.chaveDepois);
  });
  f.AtivaDesativa();
  if (!deixados.isEmpty())
    Atencao(kMsgDeixadosDeFora + QStringLiteral("\n") + deixados.join(QStringLiteral("\n")));
  else if (origem.isEmpty())
    // Nothing came: the register is now empty, which the clerk must know.
    Atencao(QStringLiteral("Atenção, importação concluída sem nenhum registro: o banco %1 não "
                           "tem nenhum, e a tabela %2 ficou vazia.")
                .arg(QDir::toNativeSeparators(Global.BancoTamaril), imp.tabela));
  else
    Informacao(QStringLiteral("Importação concluída: a tabela %1 foi substituída pelos %2 "
                              "registros do banco %3.")
                   .arg(imp.tabela)
                   .arg(origem.size())
                   .arg(QDir::toNativeSeparators(Global.BancoTamaril)));
  return true;
}

ImportacaoLegado ImportacaoDeCodigoENome(const QString& tabela, const QString& sqlOrigem,
                                         const QString& colunaCodigo, const QString& colunaNome,
                                         std::function<bd::Parametros()> demais) {
  ImportacaoLegado imp;
  imp.tabela = tabela;
  imp.sqlOrigem = sqlOrigem;
  imp.mapear = [colunaCodigo, colunaNome, demais](const bd::Linha& l) {
    bd::Parametros p{{colunaCodigo, QStringLiteral("0") + l[0].texto()},
                     {colunaNome, l[1]},
                     {QStringLiteral("DIGITADO"), kDigitadoImportacao}};
    if (demais) {
      const bd::Parametros outros = demais();
      for (const auto& [coluna, valor] : outros.itens())
        p(coluna, valor);
    }
    return p;
  };
  imp.chaveDepois = {{QStringLiteral("UM"), QStringLiteral("0001")}};
  return imp;
}

ControlesImportacao MontaControlesImportacao(QWidget* corpo, const char* nomeBotao) {
  ControlesImportacao c;
  c.grade = new QGridLayout(corpo);
  auto* rotulo = new QLabel(QStringLiteral("Senha"), corpo);
  c.senha = new QLineEdit(corpo);
  c.senha->setObjectName(QStringLiteral("SSenha"));
  c.senha->setEchoMode(QLineEdit::Password);
  rotulo->setBuddy(c.senha);
  c.medidor = CriaMedidor(corpo);
  c.botao = new QPushButton(QStringLiteral("I M P O R T A R"), corpo);
  c.botao->setObjectName(QString::fromLatin1(nomeBotao));
  c.botao->setAutoDefault(false);
  c.grade->addWidget(rotulo, 0, 0);
  c.grade->addWidget(c.senha, 1, 0);
  c.grade->addWidget(c.medidor, 2, 0, 1, 2);
  c.grade->addWidget(c.botao, 3, 0);
  c.grade->setColumnStretch(1, 1);
  return c;
}

void AdicionaPaginaImportacao(DescricaoCadastro& d, ImportacaoLegado imp) {
  PaginaCadastro pg;
  pg.objeto = imp.objeto;
  pg.titulo = QStringLiteral("Importação");
  pg.montar = [imp](TFrm_Cadastro& f, QWidget* corpo) {
    const ControlesImportacao c = MontaControlesImportacao(corpo, "BitBtn5");
    QObject::connect(c.botao, &QPushButton::clicked, &f,
                     [&f, imp, senha = c.senha] { ImportaDoLegado(f, imp, senha->text()); });
  };
  d.paginas << pg;
}

}  // namespace cad
