"""Checks JSON reports of varnix-batch against the schema in docs/.

    python3 report_schema.py SCHEMA REPORT

exits 0 when REPORT (a file, or - for standard input) is one JSON document that matches
SCHEMA, and 1 with the reasons on standard error when it is not. The schema itself is
checked against its meta-schema first.

Numbers written with a fraction or an exponent are read as decimals, not as floats, so that
a count written as 1e+06 or 1000000.0 is no "integer" for the schema (jsonschema takes a
float with a zero fraction as an integer).
"""

import decimal
import json
import sys

import jsonschema


def load_schema(path):
    with open(path, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.validators.validator_for(schema).check_schema(schema)
    return schema


def problems(schema, text):
    """The reasons why `text` is not a report that matches `schema`, as lines; [] if it is."""
    try:
        report = json.loads(text, parse_float=decimal.Decimal)
    except ValueError as error:
        return [f"not JSON: {error}"]
    validator = jsonschema.validators.validator_for(schema)(schema)
    return [
        f"at /{'/'.join(str(part) for part in error.absolute_path)}: {error.message}"
        for error in sorted(validator.iter_errors(report), key=lambda e: list(e.absolute_path))
    ]


def main(arguments):
    if len(arguments) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    schema = load_schema(arguments[0])
    if arguments[1] == "-":
        text = sys.stdin.read()
    else:
        with open(arguments[1], encoding="utf-8") as file:
            text = file.read()
    found = problems(schema, text)
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
