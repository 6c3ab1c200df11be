/*
 * Turns a menu item into opened windows. ExecutaItemMenu switches on the item's pattern and hands
 * over to the function for that kind of opening. Most dialogs follow one course: the form is found
 * or created through its instance variable in RegistroDeJanelas, prepared, run modally and
 * destroyed in a clean-up that an exception cannot skip. Listings instead get a fresh report form,
 * whose data sets are opened for the period and closed after the preview. Several values reach the
 * forms through Global, so they are set before the form is run.
 */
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

// A logic_error, because a missing name is a mismatch between this code and the form, not
// something the user can correct.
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
  // Outside the try on purpose: were it inside, a clean-up that raised would be caught above and
  // run a second time. A clean-up that raises while handling an exception replaces that exception,
  // so it should avoid raising.
  sempre();
}

// --- Instance variables ---

QDialog* criaSeVazio(const QString& alvo, QWidget* dono) {
  // Held by reference, so the assignment below fills the registry's own variable. A QPointer turns
  // null when its window is deleted, so a form that freed itself is created again at the next
  // call.
  QPointer<QDialog>& variavel = RegistroDeJanelas::instancia(alvo);
  if (!variavel) variavel = RegistroDeJanelas::criaJanela(alvo, dono);
  return variavel;
}

// Close the form, destroy it and empty its instance variable.
void destroi(const QString& alvo) {
  QPointer<QDialog>& variavel = RegistroDeJanelas::instancia(alvo);
  QDialog* formulario = variavel.data();
  // Emptied before the close, so code run by the closing already finds no instance. A form that is
  // already gone gives a null pointer, and nothing more is done.
  variavel.clear();
  if (formulario) {
    formulario->close();
    delete formulario;
  }
}

// --- Components of the forms ---

template <typename T>
T* componente(QWidget* formulario, const QString& nome) {
  // The search goes through nested children too and matches name and class together: an object of
  // that name but of another class counts as missing.
  T* c = formulario->findChild<T*>(nome);
  if (!c) faltaNoFormulario(formulario->objectName(), nome);
  return c;
}

void clica(QWidget* formulario, const QString& botao) {
  // Runs the button's own handler as a user's click would; Qt ignores the call when the button is
  // disabled.
  componente<QAbstractButton>(formulario, botao)->click();
}

// Null both for a form that offers no data sets and for a name it does not know. Clean-up code
// uses this one, since raising there would hide the first error.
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

// The period's key on a data set's parameters, named as the binder names them.
void definePeriodo(IConjuntoDados* cds, const bd::Parametros& chave) {
  for (const auto& [nome, valor] : chave.itens())
    cds->definirParametro(nome, valor);
}

// A single attempt; a folder that cannot be made goes to the log with its cause, and the
// dialog opens all the same (it tells the clerk, with the cause, when it cannot write there).
void criaPasta(const char16_t* nome, const Periodo& periodo) {
  if (!nome) return;
  QString pasta = QString::fromUtf16(nome);
  // With a period in 2024, "X/{ANO}" becomes "X/2024", placed under PastaSistema by the next step.
  pasta.replace(QStringLiteral("{ANO}"), periodo.aaaa());
  pasta = QDir(Global.PastaSistema).filePath(pasta);
  try {
    // Only ErroFolha is absorbed; another kind of exception goes on to the caller and the dialog
    // does not open.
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

QString textoExercicio(Exercicio exercicio, const Periodo& periodo) {
  // For March 2024, Ano gives "Exercício : 2024", MesAno "Exercício : 03/2024" and FolhaMesAno
  // "Folha : 03/2024".
  switch (exercicio) {
    case Exercicio::Ano:
      return QStringLiteral("Exercício : ") + periodo.aaaa();
    case Exercicio::MesAno:
      return QStringLiteral("Exercício : ") + periodo.mm() + u'/' + periodo.aaaa();
    case Exercicio::FolhaMesAno:
      return QStringLiteral("Folha : ") + periodo.mm() + u'/' + periodo.aaaa();
  }
  return {};
}

// A fresh report form: the data sets its opening declares reopened in order (those that
// take the session period with it and the fixed values), the header filled (the period its
// opening declares, then `aposExercicio`), the preview shown; then the data sets closed and
// the form destroyed, also when something on the way raises.
void visualizaListagem(const QString& alvo, const QVector<std::pair<QString, QString>>& fixos,
                       const QString& aposExercicio, const Periodo& periodo, QWidget* dono) {
  // Checked before the form exists, so a listing without a declaration raises with nothing to
  // clean up.
  const std::optional<AberturaListagem> abertura = RegistroDeJanelas::aberturaDaListagem(alvo);
  if (!abertura)
    throw std::logic_error(
        QStringLiteral("%1 não declara o que o menu abre").arg(alvo).toStdString());
  // Declared outside both blocks so that the clean-up can reach them however far the opening got.
  // The pointers in `usados` belong to the form and are not deleted here.
  std::unique_ptr<IFormularioListagem> formulario;
  QVector<IConjuntoDados*> usados;
  protegido(
      [&] {
        formulario = RegistroDeJanelas::criaListagem(alvo);
        for (const ConjuntoDaListagem& c : abertura->conjuntos) {
          const QString nomeConjunto = latin1(c.nome);
          IConjuntoDados* cds = formulario->conjunto(nomeConjunto);
          if (!cds) faltaNoFormulario(alvo, nomeConjunto);
          // Noted before it is opened, so a data set whose opening fails is still closed by the
          // clean-up.
          usados.append(cds);
          cds->fechar();
          // Parameters go in between the close and the open, so that the opening works with this
          // click's values. A data set marked Nenhum gets neither the period nor the fixed
          // filters.
          if (c.periodo != PeriodoDoConjunto::Nenhum) {
            if (c.periodo == PeriodoDoConjunto::MesEAno)
              definePeriodo(cds, periodo);
            else
              cds->definirParametro(QStringLiteral("ANO"), periodo.aaaa());
            // Set after the period, so a fixed filter with the same name as a period parameter is
            // the last one given.
            for (const auto& [nome, valor] : fixos)
              cds->definirParametro(nome, valor);
          }
          cds->abrir();
        }
        formulario->defineRotulo(QStringLiteral("Estado"), Global.NomeEstado);
        formulario->defineRotulo(QStringLiteral("EMPRESA"), Global.OrgaoNome);
        formulario->defineRotulo(QStringLiteral("Exercicio"),
                                 textoExercicio(abertura->exercicio, periodo) + aposExercicio);
        formulario->defineRotulo(QStringLiteral("Titulo"), Global.TituloRelatorio);
        formulario->visualizar(dono);
      },
      [&] {
        // The data sets are closed while the form still exists, because their pointers are of no
        // use after the reset. If the creation itself failed, the list is empty and the reset does
        // nothing.
        for (IConjuntoDados* cds : usados)
          cds->fechar();
        formulario.reset();
      });
}

// --- The patterns ---

void abreDialogo(const QString& alvo, QWidget* dono) {
  // Creation stays outside the protected block, here and in the functions below: if it raises,
  // there is no form to destroy.
  QDialog* f = criaSeVazio(alvo, dono);
  protegido([&] { f->exec(); }, [&] { destroi(alvo); });
}

void abreCadastro(const QString& alvo, QWidget* dono) {
  QDialog* f = criaSeVazio(alvo, dono);
  protegido(
      [&] {
        // Clicked before exec, so the button's handler has already run when the user gets the
        // form.
        clica(f, QStringLiteral("Botao_AtivaDesativa"));
        f->exec();
      },
      [&] { destroi(alvo); });
}

void abreUsuarios(const QString& alvo, QWidget* dono) {
  // An exact comparison, accent and letter case included; another level, or the empty one left by
  // a failed lookup at login, is refused before a form is created.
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
        // The form goes first, so the notice and the end of the program come with no user form
        // left. Being in the clean-up, this check also runs when the form raises.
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
        // Other modes leave the flag as it was.
        if (Global.ModoFolha == u"UPDATE") Global.AtualizacaoAutomatica = false;
        f->exec();
      },
      [&] { destroi(alvo); });
}

void abreConvenios(const QString& alvo, QWidget* dono) {
  QDialog* f = criaSeVazio(alvo, dono);
  protegido(
      [&] {
        // The data set is reopened before the button's handler runs, so the handler meets it
        // freshly loaded. If either name is missing, the form is destroyed without being run.
        reabre(conjunto(f, QStringLiteral("cdsDados")));
        clica(f, QStringLiteral("AtivaDesativaBotoes"));
        f->exec();
      },
      [&] { destroi(alvo); });
}

void abreRemessaBB(const ItemMenu& item, const QString& alvo, const Periodo& periodo,
                   QWidget* dono) {
  // No period (the old "99"): no remittance to make.
  if (!periodo.valido()) return;
  // A negative number means that the item names no bank, and the one already in Global stays in
  // force.
  if (item.bancoRemessa >= 0) Global.BancoRemessa = item.bancoRemessa;
  QDialog* f = criaSeVazio(alvo, dono);
  protegido(
      [&] {
        // Both lookups raise when the name is missing, so the dialog is never run with one of
        // these two controls left visible by mistake.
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
        // The texts are changed on this instance only; it is destroyed afterwards, so they do not
        // carry over to the next opening.
        f->setWindowTitle(QStringLiteral("Bradesco - CNAB-240"));
        componente<QAbstractButton>(f, QStringLiteral("Botao_Gerar"))
            ->setText(QStringLiteral("Gerar Arquivo Bradesco"));
        f->exec();
      },
      [&] { destroi(alvo); });
}

void abreProcuraEListagem(const ItemMenu& item, const QString& legenda, const Periodo& periodo,
                          QWidget* dono) {
  // Set before the lookup opens, because visualizaListagem reads the title from Global when it
  // fills the header.
  defineTituloRelatorio(legenda);
  // The lookup stays alive, hidden, while the listing is previewed, and goes last.
  cad::EscolheNaProcura(latin1(item.alvo), dono, [&](const cad::EscolhaProcura& e) {
    // Leaving the lookup without a choice ends the item here, with no listing shown.
    if (!e.feita()) return;
    QVector<std::pair<QString, QString>> fixos = filtrosDe(item);
    // The chosen code joins the item's own filters as one more parameter. With code "05" and name
    // "X", the header's period is followed by "    Secretaria : 05 - X".
    fixos.append({QStringLiteral("IDSECRETARIA"), e.codigo});
    visualizaListagem(
        latin1(item.alvo2), fixos,
        QStringLiteral("    Secretaria : ") + e.codigo + QStringLiteral(" - ") + e.nome, periodo,
        dono);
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
        // The grouped pattern opens the dialog with extra choices; the plain one leaves them as
        // the form made them. The buttons are shown one by one as well as their box, because Qt
        // keeps a child hidden explicitly out of sight even when its parent is shown.
        if (item.padrao == Padrao::DialogoRelatorioAgrupado) {
          componente<QGroupBox>(f, QStringLiteral("GroupBox1"))->setVisible(true);
          componente<QRadioButton>(f, QStringLiteral("RBNao"))->setVisible(true);
          componente<QRadioButton>(f, QStringLiteral("RBLocacao"))->setVisible(true);
          auto* centro = componente<QRadioButton>(f, QStringLiteral("RBCentro"));
          centro->setVisible(true);
          // Gives the grouped report a starting choice; the user can still pick another before
          // previewing.
          centro->setChecked(true);
        }
        f->exec();
      },
      [&] { destroi(alvo); });
}

void abreAutoFechante(const ItemMenu& item, const QString& alvo, const Periodo& periodo,
                      QWidget* dono) {
  // The month is checked before the form is created, so a refusal leaves nothing behind. On
  // payroll 13, an AteDoze item stops with the monthly message; on payroll 05, a Treze item stops
  // with the other one.
  if (item.checagemMes != ChecagemMes::Nenhuma) {
    if (item.checagemMes == ChecagemMes::AteDoze && !periodo.mensal()) {
      Atencao(QString::fromUtf16(kMensagemSefipMensal));
      return;
    }
    if (item.checagemMes == ChecagemMes::Treze && !periodo.decimo()) {
      Atencao(QString::fromUtf16(kMensagemSefipDecimo));
      return;
    }
  }
  // The form frees itself when it closes, which empties its instance variable.
  criaSeVazio(alvo, dono)->exec();
}

void abreImportacaoConsignados(const ItemMenu& item, const QString& alvo, const Periodo& periodo,
                               QWidget* dono) {
  // Made before the form is created, so the folder is there, if it could be made, by the time the
  // dialog runs.
  criaPasta(item.pasta, periodo);
  QDialog* f = criaSeVazio(alvo, dono);
  protegido(
      [&] {
        const QString nomes[] = {QStringLiteral("cdsDados"), QStringLiteral("cdsDadosII"),
                                 QStringLiteral("cdsParametros")};
        for (const QString& nome : nomes) {
          IConjuntoDados* cds = conjunto(f, nome);
          cds->fechar();
          // With textoNoPrimeiro, the first data set takes the period's key as definePeriodo gives
          // it; the others take numbers. For March 2024 those get MES = 3 and ANO = 2024.
          if (item.textoNoPrimeiro && nome == nomes[0]) {
            definePeriodo(cds, periodo);
          } else {
            // These data sets keep the period as numbers.
            if (!periodo.valido())
              throw std::runtime_error("sem período da folha para abrir a importação");
            cds->definirParametro(QStringLiteral("MES"), periodo.mes());
            cds->definirParametro(QStringLiteral("ANO"), periodo.ano());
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
        // Reloads the data before the dialog is shown; unlike abreConvenios, no button is clicked.
        reabre(conjunto(f, QStringLiteral("cdsDados")));
        f->exec();
      },
      [&] { destroi(alvo); });
}

}  // namespace

void ExecutaItemMenu(const ItemMenu& item, const QString& legenda, QWidget* dono) {
  const QString alvo = latin1(item.alvo);
  // The session's period, taken once for what the item opens.
  const Periodo periodo = Global.PeriodoFolha;
  // There is no default, so a new pattern needs its own case here; without one, the click would do
  // nothing.
  switch (item.padrao) {
    case Padrao::Nenhum:
      return;
    case Padrao::Cadastro:
      return abreCadastro(alvo, dono);
    case Padrao::Dialogo:
      return abreDialogo(alvo, dono);
    case Padrao::PastaEDialogo:
      criaPasta(item.pasta, periodo);
      return abreDialogo(alvo, dono);
    case Padrao::Listagem:
    case Padrao::ListagemPeriodo:
    case Padrao::VisualizacaoDireta:
      // The title must be in Global before the next call, which copies it to the "Titulo" label.
      // The three patterns differ only in what the item and the listing's declaration hold.
      defineTituloRelatorio(legenda);
      return visualizaListagem(alvo, filtrosDe(item), {}, periodo, dono);
    case Padrao::Usuarios:
      return abreUsuarios(alvo, dono);
    case Padrao::Folha:
      return abreFolha(item, alvo, dono);
    case Padrao::Convenios:
      return abreConvenios(alvo, dono);
    case Padrao::RemessaBB:
      return abreRemessaBB(item, alvo, periodo, dono);
    case Padrao::RemessaBradesco:
      return abreRemessaBradesco(item, alvo, dono);
    case Padrao::ProcuraEListagem:
      return abreProcuraEListagem(item, legenda, periodo, dono);
    case Padrao::DialogoRelatorio:
    case Padrao::DialogoRelatorioAgrupado:
      return abreDialogoRelatorio(item, legenda, dono);
    case Padrao::DialogoAutoFechante:
      return abreAutoFechante(item, alvo, periodo, dono);
    case Padrao::ImportacaoConsignados:
      return abreImportacaoConsignados(item, alvo, periodo, dono);
    case Padrao::DialogoProtegido:
      // In web mode the item stops at this notice, before its form is created.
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
      // This asks the top-level window to close; its close event can still refuse, so the program
      // may go on.
      if (dono) dono->window()->close();
      return;
  }
}

void MostraDialogoMantido(const QString& alvo, QWidget* dono) {
  // With no clean-up here, the window stays in its instance variable even when exec raises.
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
      // Both forms are needed: the lookup is a window and the second target is a listing, each
      // registered in its own way.
      return RegistroDeJanelas::temJanela(alvo) &&
             RegistroDeJanelas::temListagem(QString::fromLatin1(item.alvo2));
    default:
      // The remaining patterns open a dialog. A new pattern that opens a listing needs a case
      // above, or its target would be sought among the windows.
      return RegistroDeJanelas::temJanela(alvo);
  }
}
