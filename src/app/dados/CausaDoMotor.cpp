#include "app/dados/CausaDoMotor.h"

#include <QStringList>
#include <optional>

#include "app/dados/CausaDaMaquina.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"

namespace bd {

namespace {

using B = ErroBanco;

// The engine names a column "TABELA"."COLUNA" or TABELA.COLUNA; the clerk reads it plain.
QString semAspas(QString nome) {
  return nome.remove(u'"').trimmed();
}

QString argumento(const ErroBanco& e, qsizetype i) {
  return semAspas(e.argumentos().value(i));
}

// The first name among the engine's arguments (after the SQL error code and other numbers).
QString primeiroNome(const ErroBanco& e) {
  for (const QString& x : e.argumentos()) {
    bool numero = false;
    x.toLongLong(&numero);
    if (!numero && !semAspas(x).isEmpty()) return semAspas(x);
  }
  return {};
}

// " X" for a name, nothing without one.
QString comNome(const QString& nome) {
  return nome.isEmpty() ? QString() : u' ' + nome;
}

QString comMaiuscula(QString t) {
  if (!t.isEmpty()) t[0] = t[0].toUpper();
  return t;
}

constexpr char kAtualizar[] = " (execute \"Atualizar Banco de Dados\")";

// What a change of the database's structure met, from the code that names it.
QString motivoDaEstrutura(const ErroBanco& e) {
  const QString nome = comNome(primeiroNome(e));
  if (e.tem(B::kTabelaJaExiste)) return QStringLiteral("a tabela%1 já existe").arg(nome);
  if (e.tem(B::kIndiceJaExiste)) return QStringLiteral("o índice ou a chave%1 já existe").arg(nome);
  if (e.tem(B::kProcedimentoJaExiste))
    return QStringLiteral("o procedimento%1 já existe").arg(nome);
  if (e.tem(B::kProcedimentoInexistente))
    return QStringLiteral("o procedimento%1 não existe").arg(nome);
  if (e.tem(B::kChavePrimariaJaExiste)) return QStringLiteral("a tabela já tem uma chave primária");
  if (e.tem(B::kColunasJaSaoChave))
    return QStringLiteral("as mesmas colunas já formam outra chave");
  // A column that exists comes as a repeated row of the catalogue.
  if (e.tem(B::kSemAtualizacaoMetadados) && e.chaveRepetida())
    return QStringLiteral("um nome que o comando cria já existe no banco de dados");
  if (e.tem(B::kSemAtualizacaoMetadados))
    return QStringLiteral("o banco de dados não aceitou a mudança da sua estrutura");
  return {};
}

// The on-disk structures an isc_wrong_ods names: the file's, then the engine's (major, minor).
struct Estruturas {
  QString achada, aceita;
  bool maisNova = false;
};
std::optional<Estruturas> estruturas(const ErroBanco& e) {
  QVector<int> n;
  for (const QString& a : e.argumentos()) {
    bool numero = false;
    const int v = a.toInt(&numero);
    if (numero) n << v;
  }
  if (n.size() < 4) return std::nullopt;
  n = n.mid(n.size() - 4);
  return Estruturas{QStringLiteral("%1.%2").arg(n[0]).arg(n[1]),
                    QStringLiteral("%1.%2").arg(n[2]).arg(n[3]),
                    n[0] > n[2] || (n[0] == n[2] && n[1] > n[3])};
}

// The path a server was asked for, after its "servidor/porta:".
QString caminhoNoServidor(const QString& banco) {
  const QString servidor = ServidorDoBanco(banco);
  return servidor.isEmpty() ? banco : banco.mid(banco.indexOf(u':') + 1);
}

// A path of Windows: a drive letter ("C:\FOLHA") or a share ("\\SERVIDOR\FOLHA").
bool caminhoDoWindows(const QString& caminho) {
  return (caminho.size() >= 2 && caminho[0].isLetter() && caminho[1] == u':') ||
         caminho.startsWith(QStringLiteral("\\\\"));
}

// The clause of a code that names no refusal of a statement and no fault of the machine by
// itself: a file that is no usable database, a connection the server ended, the engine's own
// failure. Empty for a code it does not know.
QString causaDoCodigo(const ErroBanco& e, qint64 codigo) {
  switch (codigo) {
    case B::kBancoJaAberto:
      return QStringLiteral(
          "o banco de dados está aberto por outro programa neste computador (o motor do banco "
          "de dados embutido o deixa a um programa por vez)");
    case B::kFormatoInvalido:
      return QStringLiteral("o arquivo não é um banco de dados do Firebird, ou está danificado");
    case B::kVersaoDiferente: {
      // The engine names the structure it found and the one it takes.
      const std::optional<Estruturas> v = estruturas(e);
      if (!v)
        return QStringLiteral(
            "o banco de dados foi criado por outra versão do Firebird, que o motor do banco de "
            "dados instalado não abre");
      return QStringLiteral(
                 "o banco de dados foi criado por uma versão %1 do Firebird (a estrutura dele é "
                 "a %2), que o motor do banco de dados instalado (da estrutura %3) não abre")
          .arg(v->maisNova ? QStringLiteral("mais nova") : QStringLiteral("mais antiga"), v->achada,
               v->aceita);
    }
    case B::kIndisponivel: {
      // Where the server lies: one that answered is up, it has no engine for that path.
      const QString servidor = ServidorDoBanco(e.banco());
      if (servidor.isEmpty())
        return QStringLiteral(
            "o motor do banco de dados embutido não está disponível neste computador");
      return QStringLiteral(
                 "o servidor do banco de dados %1 respondeu que o banco de dados %2 não está "
                 "disponível nele: ele não tem um motor do banco de dados que abra esse caminho")
          .arg(servidor, caminhoNoServidor(e.banco()));
    }
    case B::kBancoCorrompido:
      return QStringLiteral("o banco de dados está danificado");
    case B::kConjuntoDesconhecido:
      return QStringLiteral(
          "o banco de dados não conhece o conjunto de caracteres que o sistema usa (WIN1252): "
          "sua criação foi interrompida antes do fim");
    case B::kUsuarioOuSenha:
      return QStringLiteral(
          "o servidor do banco de dados não aceitou o usuário e a senha da conexão");
    case B::kConexaoEncerrada:
      return QStringLiteral("o servidor do banco de dados encerrou a conexão");
    case B::kBancoDesligado:
      return QStringLiteral("o banco de dados foi desligado pelo seu administrador");
    case B::kFalhaDeLeitura:
    case B::kFalhaDeEscrita:
    case B::kConexaoCaiu:
    case B::kConexaoPerdida:
      return QStringLiteral("a conexão com o servidor do banco de dados falhou");
    case B::kFalhaAoAbrir:
      return QStringLiteral(
          "o motor do banco de dados não conseguiu abrir o arquivo do banco de dados");
    case B::kFalhaAoCriar:
      return QStringLiteral("o motor do banco de dados não conseguiu criar um arquivo");
    case B::kFalhaAoLer:
      return QStringLiteral("o motor do banco de dados não conseguiu ler um arquivo");
    case B::kFalhaAoGravar:
      return QStringLiteral("o motor do banco de dados não conseguiu gravar num arquivo");
    case B::kFalhaAoFechar:
      return QStringLiteral("o motor do banco de dados não conseguiu fechar um arquivo");
    case B::kFalhaDeAcesso:
      return QStringLiteral(
          "o motor do banco de dados não conseguiu conferir o acesso a um arquivo");
    case B::kFalhaDeES:
      return QStringLiteral("o motor do banco de dados falhou ao ler ou gravar um arquivo");
    case B::kConsistencia:
      return QStringLiteral(
          "o motor do banco de dados encontrou uma falha interna na sua verificação de "
          "consistência");
    case B::kChamadaDoSistema: {
      // The call the engine names, then the system's number.
      const QString chamada = argumento(e, 0);
      QString porque;
      if (const std::optional<int> n = e.erroDoSistema()) {
        const std::optional<FalhaDaMaquina> f =
            FalhaDoSistema(*n, QString(), true, e.erroDoWindows());
        porque = QStringLiteral(": ") + (f ? TextoDaFalha(*f) : TextoSemCausa(*n));
      }
      return QStringLiteral(
                 "uma chamada do sistema operacional feita pelo motor do banco de dados%1 "
                 "falhou%2")
          .arg(chamada.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(chamada), porque);
    }
    default:
      return {};
  }
}

// The engine's own text on one line, cut to what a message can hold.
QString textoDoMotorEmUmaLinha(const ErroBanco& e) {
  QStringList linhas;
  for (QString l : e.textoDoMotor().split(u'\n')) {
    l = l.trimmed();
    if (l.startsWith(u'-')) l.remove(0, 1);
    if (!l.trimmed().isEmpty()) linhas << l.trimmed();
  }
  QString t = linhas.join(QStringLiteral(" - "));
  constexpr qsizetype kMaximo = 300;
  if (t.size() > kMaximo) t = t.left(kMaximo - 1) + u'…';
  return t;
}

}  // namespace

QString MotivoDaRecusaDoBanco(const ErroBanco& e) {
  // A change of the database's structure: its own codes say what it met.
  if (e.tem(B::kSemAtualizacaoMetadados) || e.temAlgum(B::kEstruturaEncontrada))
    return motivoDaEstrutura(e);
  // The engine's arguments come in the order of its codes: a key's constraint, its table and
  // the key's value; a column and its value; an exception's number, name and text.
  const QStringList& a = e.argumentos();
  const auto valorDaChave = [&](qsizetype i) {
    const QString v = semAspas(a.value(i));
    return v.isEmpty()
               ? QString()
               : QStringLiteral(" (") +
                     v.mid(v.startsWith(u'(') ? 1 : 0).chopped(v.endsWith(u')') ? 1 : 0) + u')';
  };
  if (e.chaveRepetida()) {
    const QString tabela = argumento(e, 1);
    if (tabela.isEmpty()) return QStringLiteral("já existe um registro com a mesma chave");
    return QStringLiteral("já existe um registro com a mesma chave em %1%2")
        .arg(tabela, valorDaChave(2));
  }
  if (e.tem(B::kChaveEstrangeira) || e.tem(B::kReferenciasPresentes)) {
    const QString tabela = argumento(e, 1);
    // The engine says which side: the row referred to is missing, or rows still refer to it.
    if (e.tem(B::kReferenciasPresentes))
      return tabela.isEmpty() ? QStringLiteral("outros registros ainda usam este")
                              : QStringLiteral("outros registros ainda usam este (em %1%2)")
                                    .arg(tabela, valorDaChave(2).replace(QStringLiteral(" ("),
                                                                         QStringLiteral(", ")));
    // The key by its name and table: a change of the structure (a key added over rows that
    // break it) is told by it.
    const QString chave = argumento(e, 0);
    QString qual = valorDaChave(2);
    if (!chave.isEmpty())
      qual = QStringLiteral(" (%1chave %2%3)")
                 .arg(qual.isEmpty() ? QString() : qual.mid(2).chopped(1) + QStringLiteral(", "),
                      chave, tabela.isEmpty() ? QString() : QStringLiteral(" de ") + tabela);
    return QStringLiteral("o registro a que ele se refere não existe%1").arg(qual);
  }
  if (e.tem(B::kTextoTruncado) || e.tem(B::kLimitesDoTexto)) {
    if (e.tem(B::kLimitesDoTexto) && a.size() >= 2)
      return QStringLiteral(
                 "um texto é maior do que a coluna aceita (cabem %1 caracteres, o texto tem %2)")
          .arg(a[a.size() - 2], a[a.size() - 1]);
    return QStringLiteral("um texto é maior do que a coluna aceita");
  }
  if (e.tem(B::kForaDaFaixa)) return QStringLiteral("um número é maior do que a coluna aceita");
  if (e.tem(B::kValorInvalido)) {
    const QString coluna = argumento(e, 0);
    if (coluna.isEmpty()) return QStringLiteral("um valor não é aceito na sua coluna");
    if (a.value(1).contains(QStringLiteral("*** null ***")))
      return QStringLiteral("a coluna %1 não pode ficar vazia").arg(coluna);
    return QStringLiteral("o valor \"%1\" não é aceito na coluna %2").arg(a.value(1), coluna);
  }
  if (e.tem(B::kRestricaoVerificacao)) {
    if (argumento(e, 0).isEmpty()) return QStringLiteral("um valor não passa numa regra da tabela");
    return QStringLiteral("um valor não passa na regra %1 da tabela %2")
        .arg(argumento(e, 0), argumento(e, 1));
  }
  if (e.tem(B::kExcecao)) {
    // A trigger's own refusal: its text is the database's rule, written for the clerk.
    const QString texto = a.size() >= 3 ? a[2].trimmed() : QString();
    return texto.isEmpty()
               ? QStringLiteral("uma regra do banco de dados não aceitou a gravação")
               : QStringLiteral("uma regra do banco de dados não aceitou a gravação (\"%1\")")
                     .arg(texto);
  }
  if (e.tem(B::kBancoSomenteLeitura))
    return QStringLiteral("o banco de dados está só para leitura");
  if (e.tem(B::kSemPermissao))
    return QStringLiteral("o usuário do banco de dados não tem permissão para isso");
  if (const std::optional<QueFalta> f = QueFaltaNoBanco(e)) {
    if (f->parametros)
      return QStringLiteral(
                 "o procedimento%1 do banco de dados não tem os parâmetros que o comando "
                 "usa%2")
          .arg(comNome(f->nome), QLatin1String(kAtualizar));
    return QStringLiteral("falta no banco de dados %1 que o comando usa%2")
        .arg(f->nome.isEmpty() ? f->oQue : f->oQue + u' ' + f->nome + u',',
             QLatin1String(kAtualizar));
  }
  return {};
}

std::optional<QueFalta> QueFaltaNoBanco(const ErroBanco& e) {
  // After the SQL error code, the name the statement used; a column with its table's alias.
  const QString nome = primeiroNome(e);
  if (e.tem(B::kColunaDesconhecida))
    return QueFalta{QStringLiteral("a coluna"), nome.mid(nome.lastIndexOf(u'.') + 1)};
  if (e.tem(B::kProcedimentoDesconhecido)) return QueFalta{QStringLiteral("o procedimento"), nome};
  if (e.tem(B::kObjetoDesconhecido)) return QueFalta{QStringLiteral("a tabela"), nome};
  if (e.tem(B::kParametrosDiferentes))
    return QueFalta{QStringLiteral("o procedimento"), nome, true};
  return std::nullopt;
}

QString TextoDaConexaoPerdida() {
  return QStringLiteral(
      "a conexão com o banco de dados foi perdida (o servidor do banco de dados a encerrou ou "
      "parou, ou a rede falhou)");
}

QString TextoGravadoAoMesmoTempo() {
  return QStringLiteral(
      "um dos registros foi gravado em outra estação de trabalho ao mesmo tempo que aqui");
}

QString CausaDoMotor(const ErroBanco& e) {
  if (e.conexaoPerdida()) return TextoDaConexaoPerdida();
  if (const std::optional<FalhaDaMaquina> f = e.causaDaMaquina()) return TextoDaFalha(*f);
  if (e.conflito())
    return e.ocupante().ativo
               ? QStringLiteral("um dos registros está sendo gravado em outra estação de trabalho")
               : TextoGravadoAoMesmoTempo();
  if (e.bancoEmUsoPorOutroProcesso()) return causaDoCodigo(e, B::kBancoJaAberto);
  if (const QString motivo = MotivoDaRecusaDoBanco(e); !motivo.isEmpty())
    return QStringLiteral("o banco de dados recusou o comando: ") + motivo;
  // The most telling code: the engine's general ones (an input or output, its own check, a
  // call of the system) only when no other is known.
  QString geral;
  for (qint64 c : e.codigos()) {
    const QString causa = causaDoCodigo(e, c);
    if (causa.isEmpty()) continue;
    if (c != B::kFalhaDeES && c != B::kConsistencia && c != B::kChamadaDoSistema) return causa;
    if (geral.isEmpty()) geral = causa;
  }
  if (!geral.isEmpty()) return geral;
  if (e.codigos().isEmpty()) return e.texto();
  // A code the system does not know: the engine's words, quoted, for whoever looks into it.
  const QString motor = textoDoMotorEmUmaLinha(e);
  return motor.isEmpty()
             ? QStringLiteral("o banco de dados respondeu com o erro %1").arg(e.codigos().first())
             : QStringLiteral("o banco de dados respondeu com o erro %1 (\"%2\")")
                   .arg(e.codigos().first())
                   .arg(motor);
}

QString OQueFazerNoMotor(const ErroBanco& e) {
  if (e.conexaoPerdida() || e.causaDaMaquina() || e.conflito()) return {};
  if (e.tem(B::kBancoDesligado))
    return QStringLiteral(
        "Peça a quem administra o banco de dados que o ligue de novo (\"gfix -online\").");
  if (e.tem(B::kVersaoDiferente))
    return QStringLiteral(
        "Passe-o para a versão instalada: faça uma cópia de segurança dele (\"gbak -b\") com a "
        "versão do Firebird que o criou e restaure-a (\"gbak -c\") com a instalada.");
  if (e.tem(B::kIndisponivel)) {
    if (ServidorDoBanco(e.banco()).isEmpty())
      return QStringLiteral(
          "Instale neste computador o Firebird 3 com o seu motor (no Debian, o pacote "
          "firebird3.0-server-core).");
    const QString caminho = caminhoNoServidor(e.banco());
    return caminhoDoWindows(caminho)
               ? QStringLiteral(
                     "Confira se o servidor é Windows: só um servidor Windows abre um caminho "
                     "como %1 (num servidor Linux o caminho começa na raiz, por \"/\"). Se for, "
                     "confira se o Firebird dele está instalado com o seu motor.")
                     .arg(caminho)
               : QStringLiteral(
                     "Confira se esse é o caminho do banco de dados como o servidor o vê e se o "
                     "Firebird do servidor está instalado com o seu motor.");
  }
  return {};
}

QString TextoDoMotor(const ErroBanco& e) {
  if (e.conexaoPerdida()) return QString::fromUtf8(ErroBanco::kTextoConexaoPerdida);
  if (const std::optional<FalhaDaMaquina> f = e.causaDaMaquina())
    return comMaiuscula(TextoDaFalha(*f)) + QStringLiteral(". ") + OQueFazer(*f);
  if (e.conflito())
    return comMaiuscula(CausaDoMotor(e)) +
           (e.ocupante().ativo ? QStringLiteral("; nada foi gravado aqui. Tente novamente em "
                                                "instantes.")
                               : QStringLiteral("; nada foi gravado aqui. Tente novamente."));
  const QString fazer = OQueFazerNoMotor(e);
  return comMaiuscula(CausaDoMotor(e)) + u'.' + (fazer.isEmpty() ? QString() : u' ' + fazer);
}

}  // namespace bd
