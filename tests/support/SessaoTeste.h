#pragma once

#include <QString>

// Session set-up for tests.

// Runs InitializeGlobals as if the program had been started in `pasta` (the current
// directory is restored afterwards; PastaSistema stays `pasta`).
void IniciaGlobaisEm(const QString& pasta);

// Writes a text file in Windows-1252 (clientes.ini, perfis.ini, ...), with CR LF ends.
void EscreveArquivoWin1252(const QString& caminho, const QString& texto);

// A logged-in session: globals reset, user 0001 "USUARIO TESTE", period 01/2020.
void PreparaSessaoTeste(const QString& pasta = QString());

// The login of that session (user 0001 "USUARIO TESTE", level "AVANÇADO", period 01/2020)
// over the settings already loaded.
void EntraNaSessaoTeste();
