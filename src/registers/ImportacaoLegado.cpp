#include "registers/ImportacaoLegado.h"

#include <QDir>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStringList>

#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Substituicao.h"
#include "app/janelas/uMedidor.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/ExclusaoRecusada.h"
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

// The legacy rows as checked for the register, before anything is written.
struct Conferidas {
  QVector<entrada::LinhaConferida> linhas;
  int importadas = 0;
  // Two legacy rows that give the register one code: the import cannot keep both, and which
  // is meant only the clerk knows. Empty when none.
  QString repetida;
};

Conferidas confere(entrada::Gravador& g, const ImportacaoLegado& imp, const bd::Linhas& origem) {
  Conferidas r;
  g.esvazia(imp.tabela);
  r.linhas.reserve(origem.size());
  QHash<QString, qsizetype> chaves;  // the code as stored -> its first row
  for (const bd::Linha& l : origem) {
    r.linhas << g.confere(imp.tabela, imp.mapear(l), imp.nomear(l));
    const entrada::LinhaConferida& linha = r.linhas.back();
    r.importadas += !linha.recusada;
    const QStringList chave = linha.chave();
    if (linha.recusada || chave.isEmpty()) continue;
    const auto antes = chaves.constFind(chave.join(u'|'));
    if (antes == chaves.constEnd()) {
      chaves.insert(chave.join(u'|'), r.linhas.size() - 1);
    } else if (r.repetida.isEmpty()) {
      r.repetida =
          QStringLiteral(
              "Atenção, importação cancelada! Dois registros do banco %1 dão o código "
              "%2 à tabela %3, que guarda um só: %4 e %5. Corrija um deles no banco "
              "legado. O cadastro ficou como estava.")
              .arg(QDir::toNativeSeparators(Global.BancoTamaril), chave.join(QStringLiteral(", ")),
                   imp.tabela, r.linhas[*antes].onde, linha.onde);
    }
  }
  return r;
}

// The rows kept because other registers still name them, told after the end message.
QString comMantidas(const QString& fim, const QStringList& mantidas) {
  if (mantidas.isEmpty()) return fim;
  return fim +
         QStringLiteral(
             "\n\nFicaram como estavam, porque outros cadastros ainda os "
             "nomeiam:\n") +
         mantidas.join(u'\n');
}

QString mensagemFinal(const ImportacaoLegado& imp, int lidas, int importadas,
                      const entrada::Problemas& problemas, bool mantidas) {
  const QString banco = QDir::toNativeSeparators(Global.BancoTamaril);
  if (lidas == 0)
    // Nothing came: the register is now empty, but for what others name, which the clerk must
    // know.
    return QStringLiteral(
               "Atenção, importação concluída sem nenhum registro: o banco %1 não tem nenhum, "
               "e a tabela %2 ficou %3.")
        .arg(banco, imp.tabela,
             mantidas ? QStringLiteral("só com os registros abaixo") : QStringLiteral("vazia"));
  if (problemas.vazia())
    return QStringLiteral(
               "Importação concluída: a tabela %1 foi substituída pelos %2 registros do banco "
               "%3.")
        .arg(imp.tabela)
        .arg(importadas)
        .arg(banco);
  QStringList linhas;
  for (const entrada::Problema& p : problemas.itens())
    linhas << p.linha();
  const QString quantos =
      importadas == lidas ? QStringLiteral("pelos %1 registros").arg(lidas)
                          : QStringLiteral("por %1 dos %2 registros").arg(importadas).arg(lidas);
  return QStringLiteral(
             "Atenção, importação concluída: a tabela %1 foi substituída %2 do banco %3, com "
             "estas ressalvas:\n")
             .arg(imp.tabela, quantos, banco) +
         linhas.join(u'\n');
}

// A legacy code as its register knew it: a fixed width leaves blanks after it.
QString codigoLegado(const bd::Linha& l) {
  QString codigo = l[0].texto();
  while (codigo.endsWith(u' '))
    codigo.chop(1);
  return codigo;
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

  entrada::Problemas problemas;
  QStringList mantidas, doCadastro;
  auto* gauge = f.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
  int importadas = 0;
  try {
    entrada::Gravador g(ConexaoPrincipal(), colunas::Caminho::BancoTamaril,
                        entrada::Politica::DeixaDeFora, problemas);
    const Conferidas conferidas = confere(g, imp, origem);
    if (!conferidas.repetida.isEmpty()) {
      qCWarning(lcCadastros).noquote() << contexto << "-" << conferidas.repetida;
      Atencao(conferidas.repetida);
      return false;
    }
    importadas = conferidas.importadas;
    for (const entrada::Problema& p : problemas.itens())
      qCWarning(lcCadastros).noquote() << contexto << "-" << p.linha();
    bd::Transacao t(ConexaoPrincipal());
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
    // A code the legacy rows bring again is replaced; any other goes as its register deletes
    // it, and stays while other registers name it.
    const QString chave = colunas::ProcuraTabela(imp.tabela)->chave.value(0);
    const entrada::Substituicao substituicao =
        entrada::EsvaziaParaSubstituir(t, g, {imp.tabela, chave, conferidas.linhas});
    mantidas = TextosDasMantidas(substituicao.mantidas);
    doCadastro = substituicao.doCadastro;
    avanca(existentes);
    for (const entrada::LinhaConferida& linha : conferidas.linhas) {
      g.insere(t, linha);  // a row left out is named in the end message
      avanca(1);
    }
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
  QString fim = comMantidas(
      mensagemFinal(imp, int(origem.size()), importadas, problemas, !mantidas.isEmpty()), mantidas);
  if (!doCadastro.isEmpty()) fim += QStringLiteral("\n\n") + entrada::TextoDoCadastro(doCadastro);
  if (origem.isEmpty() || !problemas.vazia() || !mantidas.isEmpty() || !doCadastro.isEmpty())
    Atencao(fim);
  else
    Informacao(fim);
  return true;
}

ImportacaoLegado ImportacaoDeCodigoENome(const QString& tabela, const QString& sqlOrigem,
                                         const QString& colunaCodigo, const QString& colunaNome,
                                         std::function<bd::Parametros()> demais) {
  ImportacaoLegado imp;
  imp.tabela = tabela;
  imp.sqlOrigem = sqlOrigem;
  imp.mapear = [colunaCodigo, colunaNome, demais](const bd::Linha& l) {
    const QStringList origens = l.nomes();
    // The legacy database brings the code and the name; the stamp and `demais` are the
    // import's own for a new row, and a row whose code comes back keeps the register's.
    entrada::Campos campos{{colunaCodigo, QStringLiteral("0") + codigoLegado(l), origens.value(0)},
                           {colunaNome, l[1], origens.value(1)},
                           entrada::DoCaminho(QStringLiteral("DIGITADO"), kDigitadoImportacao)};
    if (demais) {
      const bd::Parametros outros = demais();
      for (const auto& [coluna, valor] : outros.itens())
        campos << entrada::DoCaminho(coluna, valor);
    }
    return campos;
  };
  imp.nomear = [](const bd::Linha& l) {
    return QStringLiteral("código \"%1\" (%2)").arg(codigoLegado(l), l[1].texto().trimmed());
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
