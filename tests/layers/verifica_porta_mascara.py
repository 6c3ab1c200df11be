#!/usr/bin/env python3
"""Fails when a masked field is made other than through its one maker.

A masked field (CNPJ, CPF, CEP, PIS, a date, a telephone) is made by CampoComMascara
(src/app/janelas/uFiltrosTecla.h), which also makes what is typed go from the field's start, or
replace its whole value, after a click anywhere inside it. An edit given its mask directly would
take the digits where the click put the cursor, shifted and cut. This check reads every .cpp and
.h below the given folder and names each line that sets an input mask anywhere else (a comment
aside).

Exit status 0 when the maker is the only one, 1 otherwise.
"""

import argparse
import re
import sys
from pathlib import Path

PORTA = {"app/janelas/uFiltrosTecla.cpp"}
MASCARA = re.compile(r"\bsetInputMask\s*\(")


def sem_comentarios(texto):
    texto = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), texto, flags=re.S)
    return re.sub(r"//[^\n]*", "", texto)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--fontes", required=True, help="the src/ folder")
    a = p.parse_args()
    raiz = Path(a.fontes)
    erros = []
    for arquivo in sorted(raiz.rglob("*")):
        if arquivo.suffix not in (".cpp", ".h") or not arquivo.is_file():
            continue
        nome = arquivo.relative_to(raiz).as_posix()
        if nome in PORTA:
            continue
        texto = sem_comentarios(arquivo.read_text(encoding="utf-8", errors="replace"))
        for m in MASCARA.finditer(texto):
            linha = texto.count("\n", 0, m.start()) + 1
            erros.append(f"{nome}:{linha}: sets an input mask outside CampoComMascara")
    for e in erros:
        print(e)
    if erros:
        print(f"{len(erros)} masked fields made outside CampoComMascara")
        return 1
    print("every masked field is made by CampoComMascara")
    return 0


if __name__ == "__main__":
    sys.exit(main())
