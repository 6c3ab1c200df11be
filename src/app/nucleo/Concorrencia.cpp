#include "app/nucleo/Concorrencia.h"

#include <array>

#include "app/dados/CausaDoMotor.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/FimDaGravacao.h"

namespace {

struct DescricaoTrabalho {
  Trabalho trabalho;
  const char* codigo;  // what the transaction declares
  const char* nome;    // the clerk's words, with its article
};

constexpr std::array kTrabalhos{
    DescricaoTrabalho{Trabalho::Calculo, "CALCULO", "o cálculo da folha"},
    DescricaoTrabalho{Trabalho::Geracao, "GERACAO", "a geração da folha"},
    DescricaoTrabalho{Trabalho::ExclusaoFolha, "EXCLUSAO_FOLHA", "a exclusão da folha"},
    DescricaoTrabalho{Trabalho::ExclusaoEvento, "EXCLUSAO_EVENTO", "a exclusão de evento da folha"},
    DescricaoTrabalho{Trabalho::ImportacaoConsignados, "CONSIGNADOS",
                      "a importação de consignados"},
    DescricaoTrabalho{Trabalho::PlanilhaMensal, "PLANILHA_MENSAL",
                      "a importação da planilha mensal"},
    DescricaoTrabalho{Trabalho::PlanilhaServidores, "PLANILHA_SERVIDORES",
                      "a importação da planilha de servidores"},
    DescricaoTrabalho{Trabalho::ImportacaoExcel, "IMPORTACAO_EXCEL",
                      "a importação \"Importar - Excel\""},
    DescricaoTrabalho{Trabalho::MigracaoOutroSistema, "MIGRACAO_OUTRO_SISTEMA",
                      "a migração de outro sistema"},
    DescricaoTrabalho{Trabalho::CopiaBancoAntigo, "COPIA_BANCO_ANTIGO",
                      "a cópia do banco de dados antigo"},
    DescricaoTrabalho{Trabalho::EmpresaNova, "EMPRESA_NOVA", "a importação de empresa nova"},
    DescricaoTrabalho{Trabalho::LancarEvento, "LANCAR_EVENTO",
                      "a ferramenta \"Lançar Evento Complementar\""},
    DescricaoTrabalho{Trabalho::Propriedades, "PROPRIEDADES",
                      "a ferramenta \"Propriedades do Servidor\""},
    DescricaoTrabalho{Trabalho::AjustaPccs, "AJUSTA_PCCS",
                      "a ferramenta \"Ajusta PCCS do Servidor conforme Cargo\""},
    DescricaoTrabalho{Trabalho::Reajuste, "REAJUSTE", "a ferramenta \"Reajuste Salarial\""},
    DescricaoTrabalho{Trabalho::AjustaContaCorrente, "AJUSTA_CONTA_CORRENTE",
                      "a ferramenta \"Ajusta Contas Correntes\""},
    DescricaoTrabalho{Trabalho::CadastroServidores, "CADASTRO_SERVIDORES",
                      "outro usuário no cadastro de servidores"},
    DescricaoTrabalho{Trabalho::Parametros, "PARAMETROS", "outro usuário em \"Parâmetros\""},
    DescricaoTrabalho{Trabalho::Cadastro, "CADASTRO", "outro usuário em um cadastro"},
};

const DescricaoTrabalho& descricao(Trabalho t) {
  for (const DescricaoTrabalho& d : kTrabalhos)
    if (d.trabalho == t) return d;
  return kTrabalhos.back();
}

const QString kOutraEstacao = QStringLiteral("em outra estação de trabalho");

// The name after "por": "pelo cálculo", "pela importação", "por outro usuário".
QString agente(Trabalho t) {
  const QString nome = NomeDoTrabalho(t);
  if (nome.startsWith(u"o ")) return QStringLiteral("pelo ") + nome.mid(2);
  if (nome.startsWith(u"a ")) return QStringLiteral("pela ") + nome.mid(2);
  return QStringLiteral("por ") + nome;
}

}  // namespace

void DeclaraTrabalho(bd::Transacao& t, Trabalho trabalho) {
  t.declararTrabalho(QString::fromLatin1(descricao(trabalho).codigo));
}

QString NomeDoTrabalho(Trabalho trabalho) {
  return QString::fromUtf8(descricao(trabalho).nome);
}

std::optional<Trabalho> TrabalhoDoOcupante(const bd::ErroBanco& erro) {
  if (!erro.ocupante().ativo) return std::nullopt;
  for (const DescricaoTrabalho& d : kTrabalhos)
    if (erro.ocupante().trabalho == QLatin1String(d.codigo)) return d.trabalho;
  return std::nullopt;
}

QString QuemSegura(std::optional<Trabalho> trabalho) {
  return trabalho ? agente(*trabalho) + u' ' + kOutraEstacao : kOutraEstacao;
}

QString QuemSegura(const bd::ErroBanco& erro) {
  return QuemSegura(TrabalhoDoOcupante(erro));
}

QString MensagemDeConflito(const bd::ErroBanco& erro, const QString& oQue) {
  if (const std::optional<Trabalho> t = TrabalhoDoOcupante(erro))
    return QStringLiteral(
               "Atenção, %1 está sendo gravado %2; nada foi gravado aqui. Tente novamente "
               "quando %3 terminar.")
        .arg(oQue, QuemSegura(t), NomeDoTrabalho(*t));
  if (erro.ocupante().ativo)
    return QStringLiteral(
               "Atenção, %1 está sendo gravado %2; nada foi gravado aqui. Tente novamente em "
               "instantes.")
        .arg(oQue, kOutraEstacao);
  return QStringLiteral(
             "Atenção, %1 foi gravado %2 ao mesmo tempo que aqui; nada foi gravado aqui. Tente "
             "novamente.")
      .arg(oQue, kOutraEstacao);
}

QString MensagemRegistroAlterado(const QString& oQue) {
  return QStringLiteral(
             "Atenção, %1 foi gravado %2 depois que foi aberto aqui; nada foi gravado. Cancele, "
             "abra-o de novo e refaça a alteração.")
      .arg(oQue, kOutraEstacao);
}

QString MensagemRegistroExcluido(const QString& oQue) {
  return QStringLiteral(
             "Atenção, %1 foi excluído %2 depois que foi aberto aqui; nada foi gravado. Cancele "
             "a alteração.")
      .arg(oQue, kOutraEstacao);
}

QString TextoParaOUsuario(const std::exception& erro) {
  if (const std::optional<bd::FalhaDaMaquina> f = FalhaDaMaquinaDe(erro))
    return QStringLiteral("Atenção, %1. %2").arg(bd::TextoDaFalha(*f), bd::OQueFazer(*f));
  if (const auto* b = dynamic_cast<const bd::ErroBanco*>(&erro)) {
    if (b->conflito()) return MensagemDeConflito(*b, QStringLiteral("um dos registros"));
    // The engine's own text goes to the log; the clerk reads what it refused.
    if (b->recusaDoBanco())
      return QStringLiteral("Atenção, %1. O texto do banco de dados está no registro do sistema.")
          .arg(bd::CausaDoMotor(*b));
  }
  return TextoDoErro(erro);
}
