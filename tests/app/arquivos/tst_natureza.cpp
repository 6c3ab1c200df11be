#include <QTest>

#include "app/arquivos/Natureza.h"

using arquivos::Natureza;

// How each kind of value reads what the registers keep: the same digits whatever mask,
// punctuation or blanks they were typed with; zeros in front beyond the kind's length cut;
// anything else wrong named with the value as stored.
class TstNatureza : public QObject {
  Q_OBJECT

  static void colunas() {
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("vazio");
    QTest::addColumn<QString>("problema");
  }
  static void linha(const char* nome, const QString& guardado, const QString& valor,
                    const QString& problema = {}) {
    QTest::newRow(nome) << guardado << valor << false << problema;
  }
  static void faltando(const char* nome, const QString& guardado) {
    QTest::newRow(nome) << guardado << QString() << true << QString();
  }
  static void confere(Natureza e) {
    QFETCH(QString, guardado);
    QFETCH(QString, valor);
    QFETCH(bool, vazio);
    QFETCH(QString, problema);
    const arquivos::Leitura l = arquivos::Le(e, guardado);
    QCOMPARE(l.problema, problema);
    QCOMPARE(l.vazio, vazio);
    QCOMPARE(l.valor, problema.isEmpty() ? valor : QString());
  }
  // The readings every kind without a missing value of its own has.
  static void faltas() {
    faltando("vazio", QStringLiteral(""));
    faltando("nulo", QString());
    faltando("brancos", QStringLiteral("   "));
    faltando("máscara vazia", QStringLiteral("  .   .   -  "));
    faltando("zeros", QStringLiteral("000.000.000-00"));
  }

 private slots:
  void cpf_data() {
    colunas();
    linha("pontuado", "123.456.789-09", "12345678909");
    linha("sem máscara", "12345678909", "12345678909");
    linha("só o hífen", "123456789-09", "12345678909");
    linha("com brancos", " 123 456 789 09 ", "12345678909");
    linha("longo com zeros", "00123.456.789-09", "12345678909");
    linha("zero na frente", "012.345.678-90", "01234567890");
    linha("longo com dígito", "1123.456.789-09", {}, "CPF \"1123.456.789-09\" inválido");
    linha("letras", "123.456.789-0X", {}, "CPF \"123.456.789-0X\" inválido");
    linha("dígito errado", "123.456.789-00", {}, "CPF \"123.456.789-00\" inválido");
    linha("curto", "1234567890", {}, "CPF \"1234567890\" inválido");
    linha("repetido", "111.111.111-11", {}, "CPF \"111.111.111-11\" inválido");
    faltas();
  }
  void cpf() { confere(Natureza::Cpf); }

  void pis_data() {
    colunas();
    linha("pontuado", "120.56413.36-3", "12056413363");
    linha("sem máscara", "12056413363", "12056413363");
    linha("com brancos", "120 5641 3363", "12056413363");
    linha("longo com zeros", "0012056413363", "12056413363");
    linha("longo com dígito", "912056413363", {}, "PIS \"912056413363\" inválido");
    linha("letras", "1205641336A", {}, "PIS \"1205641336A\" inválido");
    linha("dígito errado", "120.56413.36-5", {}, "PIS \"120.56413.36-5\" inválido");
    linha("curto", "12345", {}, "PIS \"12345\" inválido");
    faltas();
  }
  void pis() { confere(Natureza::Pis); }

  void cnpj_data() {
    colunas();
    linha("pontuado", "11.222.333/0001-81", "11222333000181");
    linha("sem máscara", "11222333000181", "11222333000181");
    linha("com brancos", "11 222 333 0001 81", "11222333000181");
    linha("longo com zeros", "011.222.333/0001-81", "11222333000181");
    linha("longo com dígito", "911.222.333/0001-81", {}, "CNPJ \"911.222.333/0001-81\" inválido");
    linha("letras", "11.222.333/0001-8A", {}, "CNPJ \"11.222.333/0001-8A\" inválido");
    linha("dígito errado", "11.222.333/0001-91", {}, "CNPJ \"11.222.333/0001-91\" inválido");
    linha("repetido", "11111111111111", {}, "CNPJ \"11111111111111\" inválido");
    faltas();
  }
  void cnpj() { confere(Natureza::Cnpj); }

  void cei_data() {
    colunas();
    linha("pontuado", "12.345.67890/12", "123456789012");
    linha("sem máscara", "123456789012", "123456789012");
    linha("longo com zeros", "0123456789012", "123456789012");
    linha("longo com dígito", "9123456789012", {}, "CEI \"9123456789012\" deve ter 12 dígitos");
    linha("curto", "12345678901", {}, "CEI \"12345678901\" deve ter 12 dígitos");
    linha("letras", "12345678901A", {}, "CEI \"12345678901A\" aceita somente números");
    faltas();
  }
  void cei() { confere(Natureza::Cei); }

  void cnae_data() {
    colunas();
    linha("pontuado", "8411-6/00", "8411600");
    linha("sem máscara", "8411600", "8411600");
    linha("longo com zeros", "08411600", "8411600");
    linha("classe sem subclasse", "84116", {}, "CNAE \"84116\" deve ter 7 dígitos");
    linha("longo com dígito", "84116001", {}, "CNAE \"84116001\" deve ter 7 dígitos");
    linha("letras", "8411-6/0A", {}, "CNAE \"8411-6/0A\" aceita somente números");
    faltas();
  }
  void cnae() { confere(Natureza::Cnae); }

  void ibge_data() {
    colunas();
    linha("sem máscara", "2704302", "2704302");
    linha("com brancos", " 27 04302 ", "2704302");
    linha("longo com zeros", "002704302", "2704302");
    linha("seis dígitos", "270430", {}, "código IBGE \"270430\" deve ter 7 dígitos");
    linha("longo com dígito", "12704302", {}, "código IBGE \"12704302\" deve ter 7 dígitos");
    linha("letras", "27O4302", {}, "código IBGE \"27O4302\" aceita somente números");
    faltas();
  }
  void ibge() { confere(Natureza::Ibge); }

  void cbo_data() {
    colunas();
    linha("pontuado", "2312-05", "231205");
    linha("com ponto", "4110.10", "411010");
    linha("sem máscara", "231205", "231205");
    linha("longo com zeros", "0231205", "231205");
    linha("cinco dígitos", "23125", {}, "CBO \"23125\" deve ter 6 dígitos");
    linha("longo com dígito", "1231205", {}, "CBO \"1231205\" deve ter 6 dígitos");
    linha("letras", "2312-0A", {}, "CBO \"2312-0A\" aceita somente números");
    faltas();
  }
  void cbo() { confere(Natureza::Cbo); }

  void cep_data() {
    colunas();
    linha("pontuado", "57000-123", "57000123");
    linha("com ponto", "57.000-123", "57000123");
    linha("sem máscara", "57000123", "57000123");
    linha("longo com zeros", "057000123", "57000123");
    linha("sete dígitos", "5700012", {}, "CEP \"5700012\" deve ter 8 dígitos");
    linha("longo com dígito", "157000123", {}, "CEP \"157000123\" deve ter 8 dígitos");
    linha("letras", "57000-12A", {}, "CEP \"57000-12A\" aceita somente números");
    faltas();
  }
  void cep() { confere(Natureza::Cep); }

  void telefone_data() {
    colunas();
    linha("celular", "(82)99876-5432", "82998765432");
    linha("fixo", "(82) 3221-1234", "8232211234");
    linha("com zero de longa distância", "0 82 3221-1234", "8232211234");
    linha("sem máscara", "8232211234", "8232211234");
    linha("sem DDD", "3221-1234", {}, "telefone \"3221-1234\" deve ter de 10 a 11 dígitos");
    linha("longo com dígito", "(82)998765-43210", {},
          "telefone \"(82)998765-43210\" deve ter de 10 a 11 dígitos");
    linha("letras", "(82)3221-ABCD", {}, "telefone \"(82)3221-ABCD\" aceita somente números");
    faltas();
  }
  void telefone() { confere(Natureza::Telefone); }

  // The bank's and the body's numbers: digits of any length (the file's field decides what
  // fits), zeros only are none.
  void agenciaContaMatriculaConvenio_data() {
    QTest::addColumn<int>("natureza");
    colunas();
    for (const auto& [e, rotulo] :
         {std::pair{Natureza::Agencia, "agência"}, std::pair{Natureza::Conta, "conta"},
          std::pair{Natureza::Matricula, "matrícula"},
          std::pair{Natureza::Convenio, "número do convênio"}}) {
      const auto n = [rotulo](const char* caso) { return QByteArray(rotulo) + ' ' + caso; };
      const QString nada;
      // A bank's agency or account typed with its check digit after a hyphen would be
      // another one read from its digits: its punctuation is refused.
      const bool semPontuacao = e == Natureza::Agencia || e == Natureza::Conta;
      QTest::newRow(n("pontuado"))
          << int(e) << QStringLiteral("1.234-5") << (semPontuacao ? nada : QStringLiteral("12345"))
          << false
          << (semPontuacao ? QString::fromUtf8(rotulo) +
                                 QStringLiteral(" \"1.234-5\" aceita somente números")
                           : nada);
      QTest::newRow(n("com brancos"))
          << int(e) << QStringLiteral(" 12345 ") << QStringLiteral("12345") << false << nada;
      QTest::newRow(n("zeros na frente"))
          << int(e) << QStringLiteral("00012345") << QStringLiteral("00012345") << false << nada;
      QTest::newRow(n("letras")) << int(e) << QStringLiteral("0A2345") << nada << false
                                 << QString::fromUtf8(rotulo) +
                                        QStringLiteral(" \"0A2345\" aceita somente números");
      QTest::newRow(n("zeros")) << int(e) << QStringLiteral("0000") << nada << true << nada;
      QTest::newRow(n("vazio")) << int(e) << nada << nada << true << nada;
    }
  }
  void agenciaContaMatriculaConvenio() {
    QFETCH(int, natureza);
    confere(static_cast<Natureza>(natureza));
  }

  // The cut: only zeros in front may go.
  void cabeEm_data() {
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("recusado");
    QTest::newRow("cabe") << QStringLiteral("12345") << 5 << QStringLiteral("12345") << false;
    QTest::newRow("zeros cortados")
        << QStringLiteral("0012345") << 5 << QStringLiteral("12345") << false;
    QTest::newRow("dígito cortado") << QStringLiteral("1012345") << 5 << QString() << true;
  }
  void cabeEm() {
    QFETCH(QString, digitos);
    QFETCH(int, largura);
    QFETCH(QString, esperado);
    QFETCH(bool, recusado);
    QString problema;
    QCOMPARE(arquivos::CabeEm(digitos, largura, QStringLiteral("conta"), digitos, &problema),
             esperado);
    QCOMPARE(!problema.isEmpty(), recusado);
    if (recusado)
      QCOMPARE(problema, QStringLiteral("conta \"%1\" não cabe nas %2 posições do arquivo")
                             .arg(digitos)
                             .arg(largura));
  }

  void tituloDeEleitor_data() {
    colunas();
    linha("com brancos", "0123 4567 8901", "012345678901");
    linha("guardado com zeros até 20", "00000000012345678901", "012345678901");
    linha("curto", "4567 8901", "45678901");
    linha("longo com dígito", "1012345678901", {},
          "título de eleitor \"1012345678901\" não pode ter mais de 12 dígitos");
    linha("letras", "0123 4567 89O1", {},
          "título de eleitor \"0123 4567 89O1\" aceita somente números");
    faltas();
  }
  void tituloDeEleitor() { confere(Natureza::Titulo); }

  // A street number where the file takes digits: read from its digits; "0" (no number) is
  // one, letters ("S/N") are not.
  void numeroDoEndereco_data() {
    colunas();
    linha("como digitado", "12", "12");
    linha("com ponto", "1.234", "1234");
    linha("zeros na frente ficam", "00100", "00100");
    linha("zero é um número", "0", "0");
    linha("sem número", "S/N", {}, "número do endereço \"S/N\" aceita somente números");
    faltando("vazio", QString());
    faltando("brancos", QStringLiteral("   "));
  }
  void numeroDoEndereco() { confere(Natureza::Numero); }

  void digito_data() {
    colunas();
    linha("número", "7", "7");
    linha("X do Banco do Brasil", "x", "X");
    linha("nenhum é zero", "", "0");
    linha("brancos são zero", "  ", "0");
    linha("letra", "Y", {}, "dígito \"Y\" aceita somente números ou X");
  }
  void digito() { confere(Natureza::Digito); }

  void nomeETexto_data() {
    colunas();
    linha("acentos ficam", "José da Conceição", "José da Conceição");
    linha("quebra de linha vira branco", "ANA\r\nLIMA", "ANA  LIMA");
    linha("tabulação vira branco", "ANA\tLIMA", "ANA LIMA");
    faltando("vazio", QString());
    faltando("brancos", "   ");
    faltando("só quebras", "\r\n");
  }
  void nomeETexto() {
    confere(Natureza::Nome);
    confere(Natureza::Texto);
  }

  // What a required value that is missing is named, and a wrong one.
  void problemaDoObrigatorio() {
    QCOMPARE(arquivos::Problema(Natureza::Pis, QStringLiteral("000.00000.00-0")),
             QStringLiteral("PIS \"000.00000.00-0\" inválido"));
    QCOMPARE(arquivos::Problema(Natureza::Pis, QStringLiteral("  ")),
             QStringLiteral("PIS não informado"));
    QCOMPARE(arquivos::Problema(Natureza::Cep, QString(), QStringLiteral("CEP do responsável")),
             QStringLiteral("CEP do responsável não informado"));
    QCOMPARE(arquivos::Problema(Natureza::Cep, QStringLiteral("5700-123"),
                                QStringLiteral("CEP do responsável")),
             QStringLiteral("CEP do responsável \"5700-123\" deve ter 8 dígitos"));
    QCOMPARE(arquivos::Problema(Natureza::Cpf, QStringLiteral("123.456.789-09")), QString());
  }
};

QTEST_GUILESS_MAIN(TstNatureza)
#include "tst_natureza.moc"
