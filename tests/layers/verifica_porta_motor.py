#!/usr/bin/env python3
"""Fails when the system's code reaches the database engine other than through its one door.

Every call of the data layer into Firebird's client interface passes through the door of
src/app/dados/FbInterno.h (bd::interno::NoMotor): the status object the engine's calls take is
made only there, and the engine's error is caught, judged and thrown again as bd::ErroBanco only
there. This check reads every .cpp and .h below the given folder and names each line that
catches the engine's exception, makes or names a status object of its own, or includes the
engine's headers anywhere else, so that a new call cannot skip the judge.

Exit status 0 when the door is the only one, 1 otherwise.
"""

import argparse
import re
import sys
from pathlib import Path

PORTA = {"app/dados/FbInterno.h", "app/dados/FbInterno.cpp"}
# What only the door may write: the engine's exception, a status wrapper or the engine's status
# object, and the engine's headers.
PROIBIDOS = [
    (re.compile(r"\bFbException\b"), "the engine's exception"),
    (re.compile(r"\b\w*StatusWrapper\b"), "a status wrapper"),
    (re.compile(r"\bgetStatus\s*\("), "a status object of the engine"),
    (re.compile(r'#\s*include\s*[<"]firebird/'), "the engine's headers"),
    (re.compile(r'#\s*include\s*[<"](ibase|iberror)\.h'), "the engine's headers"),
]
# In the door itself, the engine's error is caught once: in NoMotor.
CAPTURA = re.compile(r"catch\s*\(\s*const\s+(Firebird::)?FbException")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--fontes", required=True, help="the src/ folder")
    a = p.parse_args()
    raiz = Path(a.fontes)
    erros = []
    capturas = 0
    for arquivo in sorted(raiz.rglob("*")):
        if arquivo.suffix not in (".cpp", ".h"):
            continue
        relativo = arquivo.relative_to(raiz).as_posix()
        texto = arquivo.read_text(encoding="utf-8", errors="replace")
        for n, linha in enumerate(texto.splitlines(), 1):
            if relativo in PORTA:
                capturas += len(CAPTURA.findall(linha))
                continue
            for padrao, oque in PROIBIDOS:
                if padrao.search(linha):
                    erros.append(f"{relativo}:{n}: {oque} outside the door: {linha.strip()}")
    if capturas != 1:
        erros.append(f"the door catches the engine's error {capturas} times; once, in NoMotor")
    for e in erros:
        print(e)
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
