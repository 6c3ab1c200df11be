/*
 * Fixes, through tables of sample text, what each kind of value is read as, what counts as missing
 * and the exact words of each problem. Most slots come in pairs: the _data slot lays out columns
 * and rows, and its partner hands the kind to confere, which calls Le and compares the reading.
 * Later slots add what surrounds a reading: the form it entered by, the row's bank, the width of a
 * register column or file field, the unit line and the CSV cell. Rows are streamed by position, so
 * their values must follow the order in which the columns were added.
 */
#include <QTest>

#include "app/naturezas/Natureza.h"
#include "app/naturezas/NaturezasCadastro.h"
#include "app/naturezas/UnidadeAutonoma.h"

using arquivos::Natureza;

// How each kind of value reads what the registers keep: the same digits whatever mask,
// punctuation or blanks they were typed with; zeros in front beyond the kind's length cut;
// anything else wrong named with the value as stored.
class TstNatureza : public QObject {
  Q_OBJECT

  static void colunas() {
    // Has to run before the first row is added, because newRow fills the columns in the order they
    // are declared here. A table with a further column, such as natureza, adds it before this call
    // and streams it first.
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("vazio");
    QTest::addColumn<QString>("problema");
  }
  // A row made here expects vazio to be false even when it names a problem: a wrong value is still
  // a value that was given.
  static void linha(const char* nome, const QString& guardado, const QString& valor,
                    const QString& problema = {}) {
    QTest::newRow(nome) << guardado << valor << false << problema;
  }
  // A missing value is no problem to the reader: the value is empty, vazio is true and problema
  // stays empty. Whether the absence matters is left to whoever required it, as Problema does in
  // the last slot.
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
    // When a problem is expected the value must come back empty, so that a caller cannot go on
    // with half-read digits.
    QCOMPARE(l.valor, problema.isEmpty() ? valor : QString());
  }
  // The readings every kind without a missing value of its own has.
  static void faltas() {
    // The same five rows serve kinds of different lengths. The eleven zeros of the last one are
    // more than a CEP's eight, yet they must read as missing and not as a wrong length.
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
    // Thirteen digits, two of them zeros in front: both are cut and the eleven that remain are
    // checked.
    linha("longo com zeros", "00123.456.789-09", "12345678909");
    // Already eleven digits long, so the zero in front is part of the number and stays.
    linha("zero na frente", "012.345.678-90", "01234567890");
    linha("longo com dígito", "1123.456.789-09", {}, "CPF \"1123.456.789-09\" inválido");
    linha("letras", "123.456.789-0X", {}, "CPF \"123.456.789-0X\" inválido");
    linha("dígito errado", "123.456.789-00", {}, "CPF \"123.456.789-00\" inválido");
    // Ten digits in a stored value are not filled up with a zero. Only two of the forms in
    // formasDeEntrada_data allow that.
    linha("curto", "1234567890", {}, "CPF \"1234567890\" inválido");
    // Check digits alone would let this one through: the weighted sums are 54 and 65, and both
    // give 1. Repeated digits therefore need a rule of their own.
    linha("repetido", "111.111.111-11", {}, "CPF \"111.111.111-11\" inválido");
    faltas();
  }
  void cpf() { confere(Natureza::Cpf); }

  void pis_data() {
    colunas();
    // The last digit comes from the weights 3 2 9 8 7 6 5 4 3 2: the sum is 151, which leaves 8
    // when divided by 11, and 11 - 8 = 3. That is why the row ending in 5 is refused.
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
    // The first twelve digits give a weighted sum of 102, which leaves 3, so the first check digit
    // is 8. With it the next sum is 120, which leaves 10, so the second is 1.
    linha("pontuado", "11.222.333/0001-81", "11222333000181");
    linha("sem máscara", "11222333000181", "11222333000181");
    linha("com brancos", "11 222 333 0001 81", "11222333000181");
    linha("longo com zeros", "011.222.333/0001-81", "11222333000181");
    linha("longo com dígito", "911.222.333/0001-81", {}, "CNPJ \"911.222.333/0001-81\" inválido");
    linha("letras", "11.222.333/0001-8A", {}, "CNPJ \"11.222.333/0001-8A\" inválido");
    linha("dígito errado", "11.222.333/0001-91", {}, "CNPJ \"11.222.333/0001-91\" inválido");
    // Unlike the repeated CPF, this one fails the arithmetic as well: the sum 58 leaves 3, which
    // asks for an 8 where a 1 stands.
    linha("repetido", "11111111111111", {}, "CNPJ \"11111111111111\" inválido");
    faltas();
  }
  void cnpj() { confere(Natureza::Cnpj); }

  // Why a document with check digits is wrong, for a message that names it where the file is
  // written anyway (a payslip's PIS); a sound one, or another kind, has none.
  void motivo_data() {
    // The kind travels as an int, a type the test tables already know, and the partner slot casts
    // it back to Natureza.
    QTest::addColumn<int>("natureza");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("motivo");
    // The wording is singular here because a PIS has one check digit; CPF and CNPJ have two, and
    // their rows expect the plural.
    QTest::newRow("PIS dígito errado") << int(Natureza::Pis) << "120.56413.36-5"
                                       << "o dígito verificador não confere";
    // The reason gives the count found and the count due, 5 against 11. Length is named before the
    // check digit, which means nothing on a number of the wrong size.
    QTest::newRow("PIS curto") << int(Natureza::Pis) << "12345"
                               << "tem 5 dígitos, e não 11";
    QTest::newRow("PIS longo") << int(Natureza::Pis) << "912056413363"
                               << "tem 12 dígitos, e não 11";
    QTest::newRow("PIS com letra") << int(Natureza::Pis) << "1205641336A"
                                   << "tem letras";
    QTest::newRow("PIS certo") << int(Natureza::Pis) << "120.56413.36-3"
                               << "";
    QTest::newRow("CPF dígito errado") << int(Natureza::Cpf) << "123.456.789-00"
                                       << "os dígitos verificadores não conferem";
    // Its check digits do agree, so the reason has to be the repetition and not the arithmetic.
    QTest::newRow("CPF repetido") << int(Natureza::Cpf) << "111.111.111-11"
                                  << "tem todos os dígitos iguais";
    QTest::newRow("CNPJ dígito errado") << int(Natureza::Cnpj) << "11.222.333/0001-91"
                                        << "os dígitos verificadores não conferem";
    // A CEP has no check digits, so even a short one leaves motivo empty. Its wrong length is told
    // through problema, as cep_data shows.
    QTest::newRow("CEP curto") << int(Natureza::Cep) << "5700"
                               << "";
  }
  void motivo() {
    QFETCH(int, natureza);
    QFETCH(QString, guardado);
    QFETCH(QString, motivo);
    QCOMPARE(arquivos::Le(static_cast<Natureza>(natureza), guardado).motivo, motivo);
  }

  void cei_data() {
    colunas();
    // Length and digits are what is judged for this kind. The messages below speak of 12 digits or
    // of letters, not of a check digit.
    linha("pontuado", "12.345.67890/12", "123456789012");
    linha("sem máscara", "123456789012", "123456789012");
    linha("longo com zeros", "0123456789012", "123456789012");
    linha("longo com dígito", "9123456789012", {}, "CEI \"9123456789012\" deve ter 12 dígitos");
    linha("curto", "12345678901", {}, "CEI \"12345678901\" deve ter 12 dígitos");
    // Eleven digits and a letter: both the length and the letter are wrong, and the letter is the
    // one named.
    linha("letras", "12345678901A", {}, "CEI \"12345678901A\" aceita somente números");
    faltas();
  }
  void cei() { confere(Natureza::Cei); }

  void cnae_data() {
    colunas();
    linha("pontuado", "8411-6/00", "8411600");
    linha("sem máscara", "8411600", "8411600");
    linha("longo com zeros", "08411600", "8411600");
    // Five digits are not completed to seven: zeros may be cut from the front, but a stored value
    // gains none.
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
    // This is 2704302 without its last digit. The shorter code is refused, not completed.
    linha("seis dígitos", "270430", {}, "código IBGE \"270430\" deve ter 7 dígitos");
    linha("longo com dígito", "12704302", {}, "código IBGE \"12704302\" deve ter 7 dígitos");
    // The third character is the letter O, not a zero, and it is not taken for one.
    linha("letras", "27O4302", {}, "código IBGE \"27O4302\" aceita somente números");
    faltas();
  }
  void ibge() { confere(Natureza::Ibge); }

  void cbo_data() {
    colunas();
    linha("pontuado", "2312-05", "231205");
    // The mask is not matched by position or by sign: a dot where another row has a hyphen gives
    // the same six digits.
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
    // Nine digits with one zero in front are cut to eight. The row further down starting with 1
    // has nine as well and is refused, since the cut would lose a digit.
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
    // Eleven digits would fit the longest phone, yet the zero in front still goes and ten remain:
    // 08232211234 becomes 8232211234. Cutting only what exceeds the maximum length would leave the
    // trunk zero in place.
    linha("com zero de longa distância", "0 82 3221-1234", "8232211234");
    linha("sem máscara", "8232211234", "8232211234");
    // Eight digits without an area code fall below the range of 10 to 11. The range lets both
    // landlines and mobiles through.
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
    // Added before the shared columns, so the kind is the first value streamed in the rows below.
    QTest::addColumn<int>("natureza");
    colunas();
    for (const auto& [e, rotulo] :
         {std::pair{Natureza::Agencia, "agência"}, std::pair{Natureza::Conta, "conta"},
          std::pair{Natureza::Matricula, "matrícula"},
          std::pair{Natureza::Convenio, "número do convênio"}}) {
      // Four kinds go through the same rows, so the label is put into the tag to tell which kind a
      // failing row belongs to.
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
      // Blanks around the digits are accepted even for agency and account, which refuse
      // punctuation.
      QTest::newRow(n("com brancos"))
          << int(e) << QStringLiteral(" 12345 ") << QStringLiteral("12345") << false << nada;
      // These kinds have no fixed length to cut to, so the zeros in front stay. Fitting a width is
      // the work of CabeEm.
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
    // Seven digits into five places: the two in front are zeros and go. In the next row the first
    // digit is a 1, so nothing is cut and the value is refused.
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
    // The problem doubles as the sign of failure: it must stay empty when the digits fit and be
    // filled when they do not, with an empty result.
    QCOMPARE(!problema.isEmpty(), recusado);
    if (recusado)
      QCOMPARE(problema, QStringLiteral("conta \"%1\" não cabe nas %2 posições do arquivo")
                             .arg(digitos)
                             .arg(largura));
  }

  void tituloDeEleitor_data() {
    colunas();
    linha("com brancos", "0123 4567 8901", "012345678901");
    // Twenty positions holding a twelve-digit number: the eight zeros in front are cut. This is
    // the form that paraOCadastro_data expects for the TITULO column.
    linha("guardado com zeros até 20", "00000000012345678901", "012345678901");
    // Twelve is a maximum and not a fixed length, so eight digits are accepted as they are and no
    // zeros are added.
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
    // The shared rows for missing values are not used here, because they take zeros for nothing
    // given, while a street number of "0" is a value.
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

  // A check digit whose bank is not known takes a digit or any letter a known bank uses.
  void digito_data() {
    colunas();
    linha("número", "7", "7");
    linha("X do Banco do Brasil", "x", "X");
    linha("P do Bradesco", "p", "P");
    // An empty check digit reads as "0" with vazio false, so for this kind nothing counts as
    // missing and the shared rows do not apply.
    linha("nenhum é zero", "", "0");
    linha("brancos são zero", "  ", "0");
    linha("letra", "Y", {}, "dígito \"Y\" aceita somente números, X ou P");
  }
  void digito() { confere(Natureza::Digito); }

  // Each bank's own letter where the modulo-11 rest has no digit; a letter foreign to the bank
  // is refused naming the bank. The bank's code is read by its digits.
  void digitoPorBanco_data() {
    // The bank is a column of its own because the same letter can be right or wrong by it: "P" is
    // refused for 001 and accepted for 237.
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("problema");
    const QString nada;
    QTest::newRow("BB X") << "001"
                          << "x"
                          << "X" << nada;
    // "1", "001" and "00001" must lead to the same bank, whatever zeros the code was stored with.
    QTest::newRow("BB número") << "1"
                               << "5"
                               << "5" << nada;
    QTest::newRow("BB P") << "00001"
                          << "P" << nada
                          << "dígito \"P\" não existe no Banco do Brasil, que aceita somente "
                             "números ou X";
    QTest::newRow("Bradesco P") << "237"
                                << "P"
                                << "P" << nada;
    QTest::newRow("Bradesco p") << "00237"
                                << "p"
                                << "P" << nada;
    QTest::newRow("Bradesco X") << "237"
                                << "X" << nada
                                << "dígito \"X\" não existe no Bradesco, que aceita somente "
                                   "números ou P";
    QTest::newRow("Caixa número") << "104"
                                  << "0"
                                  << "0" << nada;
    QTest::newRow("Caixa X") << "104"
                             << "X" << nada
                             << "dígito \"X\" não existe na Caixa Econômica Federal, que aceita "
                                "somente números";
    // A bank without a rule of its own falls back to the loose reading used when no bank is given:
    // a digit, X or P.
    QTest::newRow("outro banco P") << "341"
                                   << "P"
                                   << "P" << nada;
    QTest::newRow("outro banco Y") << "341"
                                   << "Y" << nada << "dígito \"Y\" aceita somente números, X ou P";
    QTest::newRow("sem dígito é zero") << "237"
                                       << ""
                                       << "0" << nada;
  }
  void digitoPorBanco() {
    QFETCH(QString, banco);
    QFETCH(QString, guardado);
    QFETCH(QString, valor);
    QFETCH(QString, problema);
    // The bank goes in with the origin of the value. The digito slot passes no origin and so gets
    // the loose rule.
    const arquivos::Leitura l = arquivos::Le(Natureza::Digito, guardado,
                                             arquivos::Origem{arquivos::Forma::Guardada, banco});
    QCOMPARE(l.problema, problema);
    QCOMPARE(l.valor, valor);
  }

  // The forms a value enters by: typed with or without its mask, a sheet's number cell that
  // lost its zeros in front, an older database's numeric column, a command-line argument, a
  // profile line. Only a cell and an older column get their zeros back, and only a value of
  // digits alone shorter than its kind's fixed length.
  void formasDeEntrada_data() {
    QTest::addColumn<int>("natureza");
    QTest::addColumn<int>("forma");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("problema");
    const QString nada;
    // Hides the class's linha within this slot, because these rows carry a kind and a form and no
    // vazio column.
    const auto linha = [](const char* nome, Natureza e, arquivos::Forma f, const QString& texto,
                          const QString& valor, const QString& problema = {}) {
      QTest::newRow(nome) << int(e) << int(f) << texto << valor << problema;
    };
    using F = arquivos::Forma;
    // Ten digits from a number cell get one zero in front before the check digits are tried:
    // 1234567890 becomes 01234567890, which is valid. The same text as a typed value is refused
    // further down.
    linha("célula de número sem o zero", Natureza::Cpf, F::Celula, "1234567890", "01234567890");
    linha("célula com máscara", Natureza::Cpf, F::Celula, "012.345.678-90", "01234567890");
    linha("coluna antiga de número", Natureza::Pis, F::ColunaAntiga, "2056413366", "02056413366");
    // Filled up to 02056413363, the number has a weighted sum of 148, which leaves 5 and asks for
    // a 6, not a 3. The message quotes the ten digits as they came, without the added zero.
    linha("coluna antiga com o dígito errado", Natureza::Pis, F::ColunaAntiga, "2056413363", nada,
          "PIS \"2056413363\" inválido");
    linha("coluna antiga de CNPJ", Natureza::Cnpj, F::ColunaAntiga, "1222333000128",
          "01222333000128");
    linha("célula de CEP sem o zero", Natureza::Cep, F::Celula, "1310100", "01310100");
    linha("digitado sem máscara", Natureza::Cpf, F::Digitada, "12345678909", "12345678909");
    linha("digitado com máscara", Natureza::Cpf, F::Digitada, "123.456.789-09", "12345678909");
    linha("digitado curto não ganha zeros", Natureza::Cpf, F::Digitada, "1234567890", nada,
          "CPF \"1234567890\" inválido");
    linha("argumento sem máscara", Natureza::Cnpj, F::Argumento, "11222333000181",
          "11222333000181");
    linha("argumento com dígito errado", Natureza::Cnpj, F::Argumento, "12.345.678/0001-00", nada,
          "CNPJ \"12.345.678/0001-00\" inválido");
    linha("linha do perfil", Natureza::Cnpj, F::Perfil, " 11.222.333/0001-81 ", "11222333000181");
    linha("perfil curto não ganha zeros", Natureza::Cep, F::Perfil, "5700012", nada,
          "CEP \"5700012\" deve ter 8 dígitos");
    // The letter keeps the zeros from being added: the text is not digits alone, so it is judged
    // and quoted as it stands.
    linha("célula com letra fica como está", Natureza::Cpf, F::Celula, "1234567890A", nada,
          "CPF \"1234567890A\" inválido");
    // A matrícula has no fixed length in a reading, so there is no width to fill up to, even from
    // a cell.
    linha("célula de matrícula: zeros são dela", Natureza::Matricula, F::Celula, "100000007",
          "100000007");
  }
  void formasDeEntrada() {
    QFETCH(int, natureza);
    QFETCH(int, forma);
    QFETCH(QString, texto);
    QFETCH(QString, valor);
    QFETCH(QString, problema);
    const arquivos::Leitura l = arquivos::Le(static_cast<Natureza>(natureza), texto,
                                             arquivos::Origem{static_cast<arquivos::Forma>(forma)});
    QCOMPARE(l.problema, problema);
    QCOMPARE(l.valor, valor);
  }

  // A value read for a register column comes in the form the register keeps it (its mask, its
  // zeros) or is refused when its digits do not fit; a check digit by the row's bank.
  void paraOCadastro_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("forma");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("vazio");
    QTest::addColumn<QString>("problema");
    const QString nada;
    const int celula = int(arquivos::Forma::Celula), digitada = int(arquivos::Forma::Digitada);
    // Three steps show in one row: the cell's lost zero is put back, the check digits are tried,
    // and the result is masked as the column keeps it.
    QTest::newRow("CPF de célula") << "CPF"
                                   << "1234567890" << celula << "012.345.678-90" << false << nada;
    // The column takes masked zeros for an absent CPF, and vazio still tells the caller that
    // nothing was given. Read again, those zeros count as missing, as the shared rows show.
    QTest::newRow("CPF vazio são zeros") << "CPF"
                                         << "" << celula << "000.000.000-00" << true << nada;
    // The register's mask has a dot before the last digit, where the PIS rows above have a hyphen.
    // Reading ignores punctuation, so both give the same eleven digits.
    QTest::newRow("PIS na máscara do cadastro")
        << "PISPASEP"
        << "12056413363" << digitada << "120.56413.36.3" << false << nada;
    // The zeros come from the width of the column, eight places, and not from the kind.
    QTest::newRow("matrícula com zeros") << "IDSERVIDOR"
                                         << "7" << celula << "00000007" << false << nada;
    QTest::newRow("matrícula de nove dígitos")
        << "IDSERVIDOR"
        << "100000007" << celula << nada << false
        << "matrícula \"100000007\" não cabe nas 8 posições do cadastro";
    // Nine digits again, but the extra one is a zero in front, so it is cut and the value fits.
    QTest::newRow("matrícula com zero a mais")
        << "IDSERVIDOR"
        << "000000007" << celula << "00000007" << false << nada;
    // The column has room for 20 digits, so width alone would let 13 through. The limit of 12 that
    // belongs to the kind must still be applied.
    QTest::newRow("título de 13 dígitos")
        << "TITULO"
        << "1012345678901" << celula << nada << false
        << "título de eleitor \"1012345678901\" não pode ter mais de 12 dígitos";
    QTest::newRow("título em 20") << "TITULO"
                                  << "012345678901" << celula << "00000000012345678901" << false
                                  << nada;
    QTest::newRow("conta em 12") << "BANCO_CONTA"
                                 << "12345" << celula << "000000012345" << false << nada;
    QTest::newRow("agência longa") << "BANCO_AGENCIA"
                                   << "123456" << digitada << nada << false
                                   << "agência \"123456\" não cabe nas 5 posições do cadastro";
    // Accepted because the row's bank is 237. The lambda in the partner slot supplies that code.
    QTest::newRow("dígito P do Bradesco da linha") << "BANCO_CONTA_DIGITO"
                                                   << "p" << digitada << "P" << false << nada;
  }
  void paraOCadastro() {
    QFETCH(QString, coluna);
    QFETCH(QString, texto);
    QFETCH(int, forma);
    QFETCH(QString, valor);
    QFETCH(bool, vazio);
    QFETCH(QString, problema);
    // Stands in for the row being written: it answers the bank's code for IDBANCO and an empty
    // text for the other columns, so a check digit can be judged by its neighbour.
    const auto linha = [](const QString& c) {
      return c == u"IDBANCO" ? QStringLiteral("00237") : QString();
    };
    const arquivos::ParaGuardar p =
        arquivos::ParaOCadastro(QStringLiteral("SERVIDORES"), coluna, texto,
                                arquivos::Origem{static_cast<arquivos::Forma>(forma)}, {}, linha);
    QCOMPARE(p.problema, problema);
    QCOMPARE(p.vazio, vazio);
    // The value is compared only when no problem is expected; on a refusal the row fixes the
    // message and vazio alone.
    if (problema.isEmpty()) QCOMPARE(p.valor, valor);
  }

  // The profile's unit line, read once by its separators and the CNPJ's kind.
  void unidadeAutonoma_data() {
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QStringList>("partes");  // code, id, CNPJ, name
    QTest::addColumn<QString>("problema");
    const QString nada;
    QTest::newRow("como o perfil a escreve")
        << "0001 - 01 - 11.222.333/0001-81 - FUNDO MUNICIPAL DE SAÚDE"
        << QStringList{"0001", "01", "11.222.333/0001-81", "FUNDO MUNICIPAL DE SAÚDE"} << nada;
    // The CNPJ is rewritten with its mask, so both ways of typing it end in the same text.
    QTest::newRow("CNPJ sem máscara")
        << "0001 - 01 - 11222333000181 - FUNDO MUNICIPAL DE SAÚDE"
        << QStringList{"0001", "01", "11.222.333/0001-81", "FUNDO MUNICIPAL DE SAÚDE"} << nada;
    // The first three separators split the line and what follows is the name, so "FUNDO - SAÚDE"
    // keeps its own hyphen. The id "2" is brought to two digits, "02".
    QTest::newRow("nome com hífen")
        << "0002 - 2 - 11.222.333/0001-81 - FUNDO - SAÚDE"
        << QStringList{"0002", "02", "11.222.333/0001-81", "FUNDO - SAÚDE"} << nada;
    // A wrong CNPJ does not spoil the rest: the other parts are filled, the CNPJ stays as typed
    // and the problem is reported beside them.
    QTest::newRow("CNPJ errado fica como escrito")
        << "0001 - 01 - 12.345.678/0001-00 - FUNDO"
        << QStringList{"0001", "01", "12.345.678/0001-00", "FUNDO"}
        << "CNPJ \"12.345.678/0001-00\" inválido";
    // The separator is a hyphen with blanks around it. Without the blanks nothing is split, the
    // four parts stay empty and the whole line is quoted.
    QTest::newRow("fora do formato")
        << "0001-01-11222333000181-FUNDO" << QStringList{"", "", "", ""}
        << "\"0001-01-11222333000181-FUNDO\" não está no formato código - id - CNPJ - nome";
  }
  void unidadeAutonoma() {
    QFETCH(QString, linha);
    QFETCH(QStringList, partes);
    QFETCH(QString, problema);
    const arquivos::UnidadeAutonoma u = arquivos::UnidadeAutonoma::Le(linha);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    QCOMPARE((QStringList{u.codigo, u.id, u.cnpj, u.nome}), partes);
    QCOMPARE(u.problema, problema);
    // The line is kept as given even when it could not be split.
    QCOMPARE(u.linha, linha);
    QCOMPARE(u.chave, QStringLiteral("ListaOrgaos1"));
    // Being identified depends on the code and not on a sound CNPJ. The check below strips the
    // dots from the CNPJ in place, leaving 11222333/0001-81, and eh must still match; nothing
    // reads partes after that.
    QCOMPARE(u.identificada(), !partes[0].isEmpty());
    // A cost centre names its unit by the code and the CNPJ, compared by the CNPJ's digits.
    if (problema.isEmpty()) QVERIFY(u.eh(partes[0], partes[2].remove(u'.')));
  }

  // An agency or account with its check digit last, whatever parts them; the bank's code in
  // its three digits.
  void separaDigitoECodigoDoBanco() {
    const auto partes = [](const QString& t) {
      const arquivos::ComDigito d = arquivos::SeparaDigito(t);
      return QStringList{d.numero, d.digito};
    };
    // Three ways of parting the same thing. With no separator, as in "123456", the last character
    // is taken as the check digit, so a number passed without one would lose its final digit.
    QCOMPARE(partes(QStringLiteral("12345-6")), (QStringList{"12345", "6"}));
    QCOMPARE(partes(QStringLiteral(" 1.234 x ")), (QStringList{"1234", "X"}));
    QCOMPARE(partes(QStringLiteral("123456")), (QStringList{"12345", "6"}));
    // An empty text gives two empty parts, and the check digit is not turned into "0" as the
    // Digito kind would do.
    QCOMPARE(partes(QString()), (QStringList{QString(), QString()}));
    QString problema;
    // Codes are brought to three digits from either side: "1" gains two zeros and "0237" loses
    // one.
    QCOMPARE(arquivos::CodigoDoBanco(QStringLiteral(" 1 "), &problema), QStringLiteral("001"));
    QCOMPARE(arquivos::CodigoDoBanco(QStringLiteral("0237"), &problema), QStringLiteral("237"));
    // Has to come before the next call, which fills the same string.
    QVERIFY(problema.isEmpty());
    QCOMPARE(arquivos::CodigoDoBanco(QStringLiteral("1237"), &problema), QString());
    QCOMPARE(problema,
             QStringLiteral("código do banco \"1237\" não cabe nas 3 posições do código"));
    // A code with letters is handed back unchanged and not refused. The problem argument may be
    // left out.
    QCOMPARE(arquivos::CodigoDoBanco(QStringLiteral("BB")), QStringLiteral("BB"));
  }

  void nomeETexto_data() {
    colunas();
    linha("acentos ficam", "José da Conceição", "José da Conceição");
    // Each break character becomes one blank, so "\r\n" leaves two. The length of the text does
    // not change.
    linha("quebra de linha vira branco", "ANA\r\nLIMA", "ANA  LIMA");
    linha("tabulação vira branco", "ANA\tLIMA", "ANA LIMA");
    faltando("vazio", QString());
    faltando("brancos", "   ");
    // Once turned into blanks, the breaks leave nothing but blanks, and that counts as missing.
    faltando("só quebras", "\r\n");
  }
  void nomeETexto() {
    // Both kinds must read these rows alike. A failed comparison returns from confere only, so the
    // second call still runs.
    confere(Natureza::Nome);
    confere(Natureza::Texto);
  }

  // A cell as RFC 4180 reads it, by who reads the file. For a spreadsheet: a text a formula
  // would begin, or a signed number, kept text after an apostrophe; a lone sign as it stands;
  // a number with its sign. For a program: every value as stored. A quote or ";" quoted in
  // both.
  void celulaCsv_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("texto");
    QTest::addColumn<QString>("planilha");
    QTest::addColumn<QString>("programa");
    // The texto flag tells a text from a number, and it changes what a leading sign means in the
    // planilha column.
    const auto caso = [](const char* nome, const char* valor, bool texto, const char* planilha,
                         const char* programa) {
      QTest::newRow(nome) << QString::fromUtf8(valor) << texto << QString::fromUtf8(planilha)
                          << QString::fromUtf8(programa);
    };
    // In these rows a cell that gains the apostrophe is also put in quotes, so the file holds
    // "'=1+1" with both quote marks. The programa column keeps the bare value.
    caso("fórmula", "=1+1", true, "\"'=1+1\"", "=1+1");
    caso("mais e nome", "+5 SILVA", true, "\"'+5 SILVA\"", "+5 SILVA");
    caso("menos e nome", "-3 SILVA", true, "\"'-3 SILVA\"", "-3 SILVA");
    caso("menos e texto", "-abc", true, "\"'-abc\"", "-abc");
    caso("menos e branco", "- ", true, "\"'- \"", "- ");
    caso("arroba", "@SUM(A1)", true, "\"'@SUM(A1)\"", "@SUM(A1)");
    caso("tabulação", "\tX", true, "\"'\tX\"", "\tX");
    // Both rules meet here: the apostrophe goes in front and the inner quotes are doubled. For a
    // program the doubling and the outer quotes remain, without the apostrophe.
    caso("hiperligação", "=HYPERLINK(\"x\",\"J\")", true, "\"'=HYPERLINK(\"\"x\"\",\"\"J\"\")\"",
         "\"=HYPERLINK(\"\"x\"\",\"\"J\"\")\"");
    caso("só o menos", "-", true, "-", "-");
    caso("só o mais", "+", true, "+", "+");
    // A lone "=" gets the apostrophe, while a lone minus or plus in the rows above does not.
    caso("só o igual", "=", true, "\"'=\"", "=");
    caso("menos e conta", "-1+2", true, "\"'-1+2\"", "-1+2");
    caso("telefone com mais", "+5582999990000", true, "\"'+5582999990000\"", "+5582999990000");
    // The flag decides here: a negative amount given as text is kept text, while the one given as
    // a number in the next row keeps its sign and stays bare.
    caso("quantia negativa em texto", "-12,50", true, "\"'-12,50\"", "-12,50");
    caso("quantia negativa", "-1.234,56", false, "-1.234,56", "-1.234,56");
    caso("contagem com sinal", "+3", false, "+3", "+3");
    caso("número só o sinal", "-", false, "-", "-");
    // Being flagged as a number spares a leading sign but not an "@", which still gets the
    // apostrophe.
    caso("número com arroba", "@12", false, "\"'@12\"", "@12");
    // What runs nothing and begins with no sign stays as the files always carried it, though a
    // spreadsheet reads some as numbers (zeros in front, an exponent): there an apostrophe
    // would be seen in the cell.
    caso("zeros na frente", "00123", true, "00123", "00123");
    caso("fração", "1/2", true, "1/2", "1/2");
    caso("expoente", "1e5", true, "1e5", "1e5");
    caso("hífen no meio", "3221-1234", true, "3221-1234", "3221-1234");
    caso("apóstrofo", "D'ÁVILA", true, "D'ÁVILA", "D'ÁVILA");
    caso("aspas no meio", "ZECA \"BOI\"", true, "\"ZECA \"\"BOI\"\"\"", "\"ZECA \"\"BOI\"\"\"");
    caso("aspas no início", "\"ZECA", true, "\"\"\"ZECA\"", "\"\"\"ZECA\"");
    caso("separador", "A;B", true, "\"A;B\"", "\"A;B\"");
    // A line break stays inside the cell, and the quotes keep it from ending the record. Unlike in
    // names, it is not turned into blanks.
    caso("fim de linha", "A\r\nB", true, "\"A\r\nB\"", "\"A\r\nB\"");
    caso("comum", "ANA", true, "ANA", "ANA");
    caso("vazio", "", true, "", "");
  }
  void celulaCsv() {
    QFETCH(QString, valor);
    QFETCH(bool, texto);
    QFETCH(QString, planilha);
    QFETCH(QString, programa);
    using arquivos::Leitor;
    QCOMPARE(arquivos::CelulaCsv(valor, u';', Leitor::Planilha, texto), planilha);
    // MudaNaCelula must agree with CelulaCsv: true exactly when the written cell differs from the
    // value. Quoting alone counts, so "A;B" gives true for both readers.
    QCOMPARE(arquivos::MudaNaCelula(valor, u';', Leitor::Planilha, texto), planilha != valor);
    QCOMPARE(arquivos::CelulaCsv(valor, u';', Leitor::Programa, texto), programa);
    QCOMPARE(arquivos::MudaNaCelula(valor, u';', Leitor::Programa, texto), programa != valor);
  }

  // What a required value that is missing is named, and a wrong one.
  void problemaDoObrigatorio() {
    // Zeros written in the field are named as an invalid value and quoted, although a plain
    // reading takes zeros for missing. Only a field with nothing but blanks, or nothing at all, is
    // named as not given.
    QCOMPARE(arquivos::Problema(Natureza::Pis, QStringLiteral("000.00000.00-0")),
             QStringLiteral("PIS \"000.00000.00-0\" inválido"));
    QCOMPARE(arquivos::Problema(Natureza::Pis, QStringLiteral("  ")),
             QStringLiteral("PIS não informado"));
    // The label given replaces the kind's own name, both when the value is missing and when it is
    // wrong, as the next check shows.
    QCOMPARE(arquivos::Problema(Natureza::Cep, QString(), QStringLiteral("CEP do responsável")),
             QStringLiteral("CEP do responsável não informado"));
    QCOMPARE(arquivos::Problema(Natureza::Cep, QStringLiteral("5700-123"),
                                QStringLiteral("CEP do responsável")),
             QStringLiteral("CEP do responsável \"5700-123\" deve ter 8 dígitos"));
    // An empty text means that the value is present and sound, so a caller can test for that
    // alone.
    QCOMPARE(arquivos::Problema(Natureza::Cpf, QStringLiteral("123.456.789-09")), QString());
  }
};

QTEST_GUILESS_MAIN(TstNatureza)
#include "tst_natureza.moc"
