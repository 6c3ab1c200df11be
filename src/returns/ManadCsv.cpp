#include "returns/ManadCsv.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/DatasVinculo.h"
#include "app/arquivos/RegistroLista.h"
#include "app/dados/CaminhoNoSistema.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/esquema/EventosSistema.h"
#include "app/nucleo/GravacaoArquivo.h"
#include "app/nucleo/uFormatacao.h"
#include "returns/Afastamentos.h"
#include "returns/GeraManad.h"
#include "returns/PreparaGravacao.h"

namespace manadcsv {

namespace {

using arquivos::campo;
using arquivos::LeiauteLista;
using arquivos::Natureza;

const char* const kEmpregados =
    "SELECT A.IDSERVIDOR, A.SERVIDOR, A.PISPASEP, C.VINCULO, D.CARGO, A.D_ADMISSAO, B.N_BRUTO, "
    "B.IDSERVIDOR "
    "FROM SERVIDORES A "
    "LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO "
    "LEFT JOIN VINCULO C ON A.IDVINCULO = C.IDVINCULO "
    "LEFT JOIN CARGOS D ON B.IDCARGO = D.IDCARGO "
    "ORDER BY A.SERVIDOR, A.IDSERVIDOR";
// Absences ("F") and indemnities ("I") are not remuneration, whatever the entry's type.
const char* const kDeducoes =
    "SELECT F.IDSERVIDOR, SUM(F.N_VALOR) FROM FINANCEIRO F "
    "JOIN EVENTOS E ON F.IDEVENTO = E.IDEVENTO "
    "WHERE F.MES = :MES AND F.ANO = :ANO "
    "AND (E.MANAD STARTING WITH 'F' OR E.MANAD STARTING WITH 'I') "
    "GROUP BY F.IDSERVIDOR";

// An employee's line, each value of the registers read and checked by its field's kind; a ";"
// or a line break inside a text is written as a blank, and each value as an RFC 4180 cell, as
// stored: the list is imported by another program, for which an apostrophe would be part of the
// value. The PIS
// and the body's CNPJ are written as the registers keep them, with their masks; the CNPJ, the same
// on every line, is checked once. The remuneration: at most two decimals after a comma, "-" in
// front when the deductions pass the gross.
const arquivos::Quantia kRemuneracao = arquivos::DecimalCompacta(arquivos::kDigitosDoCadastro);

const LeiauteLista& leiaute() {
  static const LeiauteLista l(
      QStringLiteral("MANAD CSV"), arquivos::Formato::ProgramaAoFim,
      {campo(QStringLiteral("competência")),
       campo(QStringLiteral("matrícula")).de(Natureza::Matricula).ate(8),
       campo(QStringLiteral("nome")).de(Natureza::Nome),
       campo(QStringLiteral("PIS")).de(Natureza::Pis).escrito(arquivos::Saida::Guardado).opcional(),
       campo(QStringLiteral("vínculo")).de(Natureza::Texto).opcional(),
       campo(QStringLiteral("cargo")).de(Natureza::Texto).opcional(),
       campo(QStringLiteral("data de admissão")).emData(QStringLiteral("dd/MM/yyyy")).opcional(),
       campo(QStringLiteral("afastamento")), campo(QStringLiteral("código do afastamento")),
       campo(QStringLiteral("remuneração")).de(kRemuneracao),
       campo(QStringLiteral("décimo")).de(kRemuneracao), campo(QStringLiteral("CNPJ"))});
  return l;
}

}  // namespace

QString Caminho(const QString& pastaSistema, const Periodo& periodo) {
  return QDir(pastaSistema)
      .filePath(kPasta + QStringLiteral("/MANAD_") + periodo.aaaa() + periodo.mm() +
                QStringLiteral(".csv"));
}

QString Remuneracao(Dinheiro valor) {
  return arquivos::Escrito(kRemuneracao, valor);
}

Linhas Carrega(bd::Conexao& con, const Periodo& periodo, const QString& cnpj) {
  bd::Transacao t(con);
  QHash<QString, Dinheiro> deducoes;
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kDeducoes), periodo))
    deducoes.insert(l[0].texto(), l[1].dinheiro());
  // The thirteenth salary the period paid, and the leaves of some day of its month (a period
  // above "12" has no days of its own).
  bd::Parametros decimo = bd::Parametros().periodo(periodo);
  QHash<QString, Dinheiro> decimos;
  for (const bd::Linha& l : t.consultar(
           QStringLiteral("SELECT IDSERVIDOR, SUM(N_VALOR) FROM FINANCEIRO WHERE MES = :MES AND "
                          "ANO = :ANO AND TIPO = 'C' AND IDEVENTO = :DECIMO GROUP BY IDSERVIDOR"),
           decimo(QStringLiteral("DECIMO"), evento::kDecimoTerceiro)))
    if (!l[1].nulo()) decimos.insert(l[0].texto(), l[1].dinheiro());
  const QHash<QString, QStringList> afastamentos =
      periodo.mensal() ? retornos::Afastamentos(t, periodo.primeiroDia(), periodo.ultimoDia())
                       : QHash<QString, QStringList>();
  Linhas r;
  r.competencia = periodo.aaaa() + periodo.mm();
  r.cnpj = cnpj;
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kEmpregados), periodo)) {
    const QString id = l[0].texto();
    const Dinheiro bruto = l[6].nulo() ? Dinheiro{} : l[6].dinheiro();
    if (!l[7].nulo()) ++r.naFolha;
    r.linhas.append({id, l[1].texto(), l[2].texto(), l[3].texto(), l[4].texto(),
                     l[5].nulo() ? QDate() : l[5].data(), bruto - deducoes.value(id),
                     decimos.value(id), afastamentos.value(id)});
  }
  return r;
}

void Escreve(const Linhas& linhas, arquivos::ArquivoRegistros& arquivo,
             const Progresso& progresso) {
  arquivo.problemas().anota(manad::DonoOrgao(),
                            arquivos::Problema(Natureza::Cnpj, linhas.cnpj, manad::kCampoCnpj));
  arquivo.escreverLinha(kCabecalho);
  static const QString remuneracao = QStringLiteral("remuneração"),
                       decimo = QStringLiteral("décimo");
  static const arquivos::Referente bruto =
      arquivos::Referente::Total(QStringLiteral("bruto menos faltas e indenizações"));
  static const arquivos::Referente semDecimo = arquivos::Referente::Total(decimo);
  const int total = int(linhas.linhas.size());
  int feitos = 0;
  if (progresso) progresso(0, total);
  for (const Empregado& e : linhas.linhas) {
    const arquivos::Dono dono = arquivos::Dono::Servidor(e.id, e.nome);
    arquivo.escrever(
        arquivos::RegistroLista(leiaute(), dono)
            .valores({linhas.competencia, e.id, e.nome, e.pis, e.vinculo, e.cargo, QString(),
                      QString(), QString(), QString(), QString(), linhas.cnpj})
            .valor(remuneracao, e.remuneracao, bruto)
            .valor(decimo, Dinheiro{}, semDecimo)
            .data(QStringLiteral("data de admissão"), e.admissao));
    // A missing admission leaves its column empty, named, as the MANAD's K050 does.
    for (const QString& problema : arquivos::ProblemasDatas({{}, e.admissao, {}}, false))
      arquivo.problemas().anota(dono, problema + QStringLiteral(": D_ADMISSAO vazia na lista"),
                                arquivos::Gravidade::Aviso);
    if (progresso) progresso(++feitos, total);
  }
}

QString NaoDeclarados(const Linhas& linhas) {
  arquivos::ListaProblemas lista;
  for (const Empregado& e : linhas.linhas) {
    QStringList partes;
    if (e.decimo > Dinheiro{})
      partes << QStringLiteral("13º salário de %1 pago na folha, dentro da REMUNERACAO")
                    .arg(FormataNumero(kMascaraDinheiro, e.decimo));
    partes += e.afastamentos;
    if (!partes.isEmpty())
      lista.fora(arquivos::Dono::Servidor(e.id, e.nome), partes.join(QStringLiteral("; ")));
  }
  return lista.deixados(
      QStringLiteral("Atenção, a lista declara DECIMO 0 e AFASTAMENTO e CODAFASTAMENTO vazios em "
                     "toda linha; o cadastro diz mais destes servidores:"));
}

std::optional<QString> Confere(const Linhas& linhas, const QString& arquivo) {
  const QString recusa =
      arquivos::EnsaiaArquivo(arquivo, [&](arquivos::ArquivoRegistros& a) { Escreve(linhas, a); });
  if (recusa.isEmpty()) return std::nullopt;
  return recusa;
}

Resultado Gera(bd::Conexao& con, const Periodo& periodo, const QString& cnpj,
               const QString& caminho, const std::function<bool()>& podeGravar,
               const Progresso& progresso) {
  Resultado r;
  Linhas linhas;
  // Each record is built and checked once: the file written is the one rehearsed.
  arquivos::ArquivoEnsaiado ensaio;
  const retornos::Preparo preparo = retornos::PreparaGravacao(
      caminho,
      [&]() -> std::optional<QString> {
        linhas = Carrega(con, periodo, cnpj);
        ensaio = arquivos::EnsaiaGuardando(
            QFileInfo(caminho).fileName(),
            [&](arquivos::ArquivoRegistros& a) { Escreve(linhas, a, progresso); });
        return ensaio.recusado();
      },
      podeGravar);
  if (retornos::Interrompe(preparo, r)) return r;
  r.naFolha = linhas.naFolha;
  try {
    gravacao::CriaPasta(caminho::PastaNoSistema(caminho));
  } catch (const ErroFolha& e) {
    r.mensagem = e.texto();
    return r;
  }
  const arquivos::ResultadoArquivo a = arquivos::gravaArquivo(caminho, ensaio);
  r.gravado = a.gravado;
  r.linhas = a.linhas;
  r.mensagem = a.gravado ? QStringLiteral("Procedimento concluído com sucesso!") : a.erro;
  if (a.gravado) {
    QStringList pendencias{a.problemas.avisos(), NaoDeclarados(linhas)};
    pendencias.removeAll(QString());
    r.pendencias = pendencias.join(QStringLiteral("\n\n"));
  }
  return r;
}

arquivos::Catalogo Leiautes() {
  return {{QStringLiteral("MANAD_AAAAMM.csv"), nullptr, &leiaute()}};
}

}  // namespace manadcsv
