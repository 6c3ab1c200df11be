#include "shell/uPadroesMenu.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QVector>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/janelas/uContratosJanelas.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/GravacaoArquivo.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uTitulosConcediveis.h"
#include "registers/ProtocoloProcura.h"
#include "shell/LogShell.h"
#include "shell/uEncerramento.h"

namespace {

QString latin1(const char* s) {
  return QString::fromLatin1(s);
}

[[noreturn]] void faltaNoFormulario(const QString& formulario, const QString& nome) {
  throw std::logic_error(
      QStringLiteral("%1 não tem o componente %2").arg(formulario, nome).toStdString());
}

// The block, then the clean-up, which also runs when the block raises; the exception then
// goes on.
template <typename Corpo, typename Limpeza>
void protegido(Corpo corpo, Limpeza sempre) {
  try {
    corpo();
  } catch (...) {
    sempre();
    throw;
  }
  sempre();
}

// --- Instance variables ---

QDialog* criaSeVazio(const QString& alvo, QWidget* dono) {
  QPointer<QDialog>& variavel = RegistroDeJanelas::instancia(alvo);
  if (!variavel) variavel = RegistroDeJanelas::criaJanela(alvo, dono);
  return variavel;
}

// Close the form, destroy it and empty its instance variable.
void destroi(const QString& alvo) {
  QPointer<QDialog>& variavel = RegistroDeJanelas::instancia(alvo);
  QDialog* formulario = variavel.data();
  variavel.clear();
  if (formulario) {
    formulario->close();
    delete formulario;
  }
}

// --- Components of the forms ---

template <typename T>
T* componente(QWidget* formulario, const QString& nome) {
  T* c = formulario->findChild<T*>(nome);
  if (!c) faltaNoFormulario(formulario->objectName(), nome);
  return c;
}

void clica(QWidget* formulario, const QString& botao) {
  componente<QAbstractButton>(formulario, botao)->click();
}

IConjuntoDados* conjuntoOuNulo(QDialog* formulario, const QString& nome) {
  auto* comDados = dynamic_cast<IFormularioComDados*>(formulario);
  return comDados ? comDados->conjunto(nome) : nullptr;
}

IConjuntoDados* conjunto(QDialog* formulario, const QString& nome) {
  IConjuntoDados* c = conjuntoOuNulo(formulario, nome);
  if (!c) faltaNoFormulario(formulario->objectName(), nome);
  return c;
}

void reabre(IConjuntoDados* c) {
  c->fechar();
  c->abrir();
}

// --- Session values ---

void defineTituloRelatorio(const QString& legenda) {
  Global.TituloRelatorio = TituloDoItem(legenda);
}

int mesOuAnoInteiro(const QString& texto) {
  bool ok = false;
  const int n = texto.toInt(&ok);
  if (!ok)
    throw std::runtime_error(
        QStringLiteral("'%1' não é um número inteiro válido").arg(texto).toStdString());
  return n;
}

// A single attempt; a folder that cannot be made goes to the log with its cause, and the
// dialog opens all the same (it tells the clerk, with the cause, when it cannot write there).
void criaPasta(const char16_t* nome) {
  if (!nome) return;
  QString pasta = QString::fromUtf16(nome);
  pasta.replace(QStringLiteral("{ANO}"), Global.PeriodoFolha.aaaa());
  pasta = QDir(Global.PastaSistema).filePath(pasta);
  try {
    gravacao::CriaPasta(pasta);
  } catch (const ErroFolha& e) {
    RegistraFalha(lcShell, QStringLiteral("Pasta %1 do menu").arg(pasta), e);
  }
}

// --- Listings ---

QVector<std::pair<QString, QString>> filtrosDe(const ItemMenu& item) {
  QVector<std::pair<QString, QString>> r;
  for (const FiltroListagem& f : item.filtrosFixos())
    r.append({latin1(f.nome), latin1(f.valor)});
  return r;
}

QString textoExercicio(Exercicio exercicio) {
  switch (exercicio) {
    case Exercicio::Ano:
      return QStringLiteral("Exercício : ") + Global.PeriodoFolha.aaaa();
    case Exercicio::MesAno:
      return QStringLiteral("Exercício : ") + Global.PeriodoFolha.mm() + u'/' +
             Global.PeriodoFolha.aaaa();
    case Exercicio::FolhaMesAno:
      return QStringLiteral("Folha : ") + Global.PeriodoFolha.mm() + u'/' +
             Global.PeriodoFolha.aaaa();
  }
  return {};
}

// A fresh report form: the data sets its opening declares reopened in order (those that
// take the session period with it and the fixed values), the header filled (the period its
// opening declares, then `aposExercicio`), the preview shown; then the data sets closed and
// the form destroyed, also when something on the way raises.
void visualizaListagem(const QString& alvo, const QVector<std::pair<QString, QString>>& fixos,
                       const QString& aposExercicio, QWidget* dono) {
  const std::optional<AberturaListagem> abertura = RegistroDeJanelas::aberturaDaListagem(alvo);
  if (!abertura)
    throw std::logic_error(
        QStringLiteral("%1 não declara o que o menu abre").arg(alvo).toStdString());
  std::unique_ptr<IFormularioListagem> formulario;
  QVector<IConjuntoDados*> usados;
  protegido(
      [&] {
        formulario = RegistroDeJanelas::criaListagem(alvo);
        for (const ConjuntoDaListagem& c : abertura->conjuntos) {
          const QString nomeConjunto = latin1(c.nome);
          IConjuntoDados* cds = formulario->conjunto(nomeConjunto);
          if (!cds) faltaNoFormulario(alvo, nomeConjunto);
          usados.append(cds);
          cds->fechar();
          if (c.periodo != PeriodoDoConjunto::Nenhum) {
            if (c.periodo == PeriodoDoConjunto::MesEAno)
              cds->definirParametro(QStringLiteral("MES"), Global.PeriodoFolha.mm());
            cds->definirParametro(QStringLiteral("ANO"), Global.PeriodoFolha.aaaa());
            for (const auto& [nome, valor] : fixos)
              cds->definirParametro(nome, valor);
          }
          cds->abrir();
        }
        formulario->defineRotulo(QStringLiteral("Estado"), Global.NomeEstado);
        formulario->defineRotulo(QStringLiteral("EMPRESA"), Global.OrgaoNome);
        formulario->defineRotulo(QStringLiteral("Exercicio"),
                                 textoExercicio(abertura->exercicio) + aposExercicio);
        formulario->defineRotulo(QStringLiteral("Titulo"), Global.TituloRelatorio);
        formulario->visualizar(dono);
      },
      [&] {
        for (IConjuntoDados* cds : usados)
          cds->fechar();
        formulario.reset();
      });
}

// --- The patterns ---

void abreDialogo(const QString& alvo, QWidget* dono) {
  QDialog* f = criaSeVazio(alvo, dono);
  protegido([&] { f->exec(); }, [&] { destroi(alvo); });
}

void abreCadastro(const QString& alvo, QWidget* dono) {
  QDialog* f = criaSeVazio(alvo, dono);
  protegido(
      [&] {
        clica(f, QStringLiteral("Botao_AtivaDesativa"));
        f->exec();
      },
      [&] { destroi(alvo); });
}

void abreUsuarios(const QString& alvo, QWidget* dono) {
  if (Global.NivelUsuario != QStringLiteral("AVANÇADO")) {
    Atencao(MensagemNaoAutorizado());
    return;
  }
  QDialog* f = criaSeVazio(alvo, dono);
  protegido(
      [&] {
        clica(f, QStringLiteral("Botao_AtivaDesativa"));
        f->exec();
      },
      [&] {
        destroi(alvo);
        // New rights take effect at the next login.
        if (Global.AcessosAlterados) {
          Atencao(QStringLiteral("Atenção, o ") + Global.TituloSistema +
                  QStringLiteral(" será desativado para atualizar acesso dos Usuários"));
          EncerraPrograma();
        }
      });
}

void abreFolha(const ItemMenu& item, const QString& alvo, QWidget* dono) {
  QDialog* f = criaSeVazio(alvo, dono);
  protegido(
      [&] {
        // Set after creation: the dialog reads the mode when it becomes active.
        Global.ModoFolha = latin1(item.modoFolha);
        if (Global.ModoFolha == u"UPDATE") Global.AtualizacaoAutomatica = false;
        f->exec();
      },
      [&] { destroi(alvo); });
}

void abreConvenios(const QString& alvo, QWidget* dono) {
  QDialog* f = criaSeVazio(alvo, dono);
  protegido(
      [&] {
        reabre(conjunto(f, QStringLiteral("cdsDados")));
        clica(f, QStringLiteral("AtivaDesativaBotoes"));
        f->exec();
      },
      [&] { destroi(alvo); });
}

void abreRemessaBB(const ItemMenu& item, const QString& alvo, QWidget* dono) {
  // A session month that is no period (the old "99") opens no remittance.
  if (!Global.PeriodoFolha.valido()) return;
  if (item.bancoRemessa >= 0) Global.BancoRemessa = item.bancoRemessa;
  QDialog* f = criaSeVazio(alvo, dono);
  protegido(
      [&] {
        componente<QWidget>(f, QStringLiteral("Label23"))->hide();
        componente<QWidget>(f, QStringLiteral("ED_NSA"))->hide();
        f->exec();
      },
      [&] { destroi(alvo); });
}

void abreRemessaBradesco(const ItemMenu& item, const QString& alvo, QWidget* dono) {
  Global.BancoRemessa = item.bancoRemessa;
  QDialog* f = criaSeVazio(alvo, dono);
  protegido(
      [&] {
        f->setWindowTitle(QStringLiteral("Bradesco - CNAB-240"));
        componente<QAbstractButton>(f, QStringLiteral("Botao_Gerar"))
            ->setText(QStringLiteral("Gerar Arquivo Bradesco"));
        f->exec();
      },
      [&] { destroi(alvo); });
}

void abreProcuraEListagem(const ItemMenu& item, const QString& legenda, QWidget* dono) {
  defineTituloRelatorio(legenda);
  // The lookup stays alive, hidden, while the listing is previewed, and goes last.
  cad::EscolheNaProcura(latin1(item.alvo), dono, [&](const cad::EscolhaProcura& e) {
    if (!e.feita()) return;
    QVector<std::pair<QString, QString>> fixos = filtrosDe(item);
    fixos.append({QStringLiteral("IDSECRETARIA"), e.codigo});
    visualizaListagem(
        latin1(item.alvo2), fixos,
        QStringLiteral("    Secretaria : ") + e.codigo + QStringLiteral(" - ") + e.nome, dono);
  });
}

void abreDialogoRelatorio(const ItemMenu& item, const QString& legenda, QWidget* dono) {
  defineTituloRelatorio(legenda);
  const QString alvo = latin1(item.alvo);
  QDialog* f = criaSeVazio(alvo, dono);
  protegido(
      [&] {
        // Stored after creation: a dialog reads the code only in its "&Visualizar".
        Global.TipoRelatorio = item.codigo;
        if (item.padrao == Padrao::DialogoRelatorioAgrupado) {
          componente<QGroupBox>(f, QStringLiteral("GroupBox1"))->setVisible(true);
          componente<QRadioButton>(f, QStringLiteral("RBNao"))->setVisible(true);
          componente<QRadioButton>(f, QStringLiteral("RBLocacao"))->setVisible(true);
          auto* centro = componente<QRadioButton>(f, QStringLiteral("RBCentro"));
          centro->setVisible(true);
          centro->setChecked(true);
        }
        f->exec();
      },
      [&] { destroi(alvo); });
}

void abreAutoFechante(const ItemMenu& item, const QString& alvo, QWidget* dono) {
  if (item.checagemMes != ChecagemMes::Nenhuma) {
    bool ok = false;
    const int mes = Global.PeriodoFolha.mm().toInt(&ok);
    if (item.checagemMes == ChecagemMes::AteDoze && (!ok || mes > 12)) {
      Atencao(QString::fromUtf16(kMensagemSefipMensal));
      return;
    }
    if (item.checagemMes == ChecagemMes::Treze && (!ok || mes != 13)) {
      Atencao(QString::fromUtf16(kMensagemSefipDecimo));
      return;
    }
  }
  // The form frees itself when it closes, which empties its instance variable.
  criaSeVazio(alvo, dono)->exec();
}

void abreImportacaoConsignados(const ItemMenu& item, const QString& alvo, QWidget* dono) {
  criaPasta(item.pasta);
  QDialog* f = criaSeVazio(alvo, dono);
  protegido(
      [&] {
        const QString nomes[] = {QStringLiteral("cdsDados"), QStringLiteral("cdsDadosII"),
                                 QStringLiteral("cdsParametros")};
        for (const QString& nome : nomes) {
          IConjuntoDados* cds = conjunto(f, nome);
          cds->fechar();
          if (item.textoNoPrimeiro && nome == nomes[0]) {
            cds->definirParametro(QStringLiteral("MES"), Global.PeriodoFolha.mm());
            cds->definirParametro(QStringLiteral("ANO"), Global.PeriodoFolha.aaaa());
          } else {
            cds->definirParametro(QStringLiteral("MES"), mesOuAnoInteiro(Global.PeriodoFolha.mm()));
            cds->definirParametro(QStringLiteral("ANO"),
                                  mesOuAnoInteiro(Global.PeriodoFolha.aaaa()));
          }
          cds->abrir();
        }
        f->exec();
      },
      [&] {
        // cdsDadosII stays open until the form goes.
        if (QDialog* viva = RegistroDeJanelas::instancia(alvo)) {
          for (const QString& nome : {QStringLiteral("cdsDados"), QStringLiteral("cdsParametros")})
            if (IConjuntoDados* cds = conjuntoOuNulo(viva, nome)) cds->fechar();
        }
        destroi(alvo);
      });
}

void abreDialogoReabrindo(const QString& alvo, QWidget* dono) {
  QDialog* f = criaSeVazio(alvo, dono);
  protegido(
      [&] {
        reabre(conjunto(f, QStringLiteral("cdsDados")));
        f->exec();
      },
      [&] { destroi(alvo); });
}

}  // namespace

void ExecutaItemMenu(const ItemMenu& item, const QString& legenda, QWidget* dono) {
  const QString alvo = latin1(item.alvo);
  switch (item.padrao) {
    case Padrao::Nenhum:
      return;
    case Padrao::Cadastro:
      return abreCadastro(alvo, dono);
    case Padrao::Dialogo:
      return abreDialogo(alvo, dono);
    case Padrao::PastaEDialogo:
      criaPasta(item.pasta);
      return abreDialogo(alvo, dono);
    case Padrao::Listagem:
    case Padrao::ListagemPeriodo:
    case Padrao::VisualizacaoDireta:
      defineTituloRelatorio(legenda);
      return visualizaListagem(alvo, filtrosDe(item), {}, dono);
    case Padrao::Usuarios:
      return abreUsuarios(alvo, dono);
    case Padrao::Folha:
      return abreFolha(item, alvo, dono);
    case Padrao::Convenios:
      return abreConvenios(alvo, dono);
    case Padrao::RemessaBB:
      return abreRemessaBB(item, alvo, dono);
    case Padrao::RemessaBradesco:
      return abreRemessaBradesco(item, alvo, dono);
    case Padrao::ProcuraEListagem:
      return abreProcuraEListagem(item, legenda, dono);
    case Padrao::DialogoRelatorio:
    case Padrao::DialogoRelatorioAgrupado:
      return abreDialogoRelatorio(item, legenda, dono);
    case Padrao::DialogoAutoFechante:
      return abreAutoFechante(item, alvo, dono);
    case Padrao::ImportacaoConsignados:
      return abreImportacaoConsignados(item, alvo, dono);
    case Padrao::DialogoProtegido:
      if (Global.ModoWeb) {
        Atencao(QStringLiteral("Atenção, procedimento cancelado!"));
        return;
      }
      return abreDialogo(alvo, dono);
    case Padrao::DialogoReabrindo:
      return abreDialogoReabrindo(alvo, dono);
    case Padrao::Mensagem:
      Informacao(QString::fromUtf16(item.mensagem));
      return;
    case Padrao::Sair:
      if (dono) dono->window()->close();
      return;
  }
}

void MostraDialogoMantido(const QString& alvo, QWidget* dono) {
  criaSeVazio(alvo, dono)->exec();
}

bool AlvoDisponivel(const ItemMenu& item) {
  const QString alvo = QString::fromLatin1(item.alvo);
  switch (item.padrao) {
    case Padrao::Nenhum:
    case Padrao::Mensagem:
    case Padrao::Sair:
      return true;
    case Padrao::Listagem:
    case Padrao::ListagemPeriodo:
    case Padrao::VisualizacaoDireta:
      return RegistroDeJanelas::temListagem(alvo);
    case Padrao::ProcuraEListagem:
      return RegistroDeJanelas::temJanela(alvo) &&
             RegistroDeJanelas::temListagem(QString::fromLatin1(item.alvo2));
    default:
      return RegistroDeJanelas::temJanela(alvo);
  }
}
