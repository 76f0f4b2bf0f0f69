#!/usr/bin/env python3
"""The content scripts' at(): a behaviour field naming a node by name becomes its path from the field's node."""
import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "content"))

from make_startup_panels import at, resolve_nodes  # noqa: E402


def tree(fields):
    """A panel whose body holds two counters, each with a "count" label, and a card with its own behaviour."""
    def n(name, children=(), components=()):
        return {"name": name, "components": list(components), "children": list(children)}
    return n("Panel", [n("content", [n("coin", [n("count")]), n("diamond", [n("count")]), n("title")]),
                       n("card", [n("title")], [{"type": "Card", "title": at("title")}])],
             [dict(type="Panel", **fields)])


class AtTest(unittest.TestCase):
    def test_names_tails_and_full_paths_resolve_from_the_fields_node(self):
        cases = [
            (at("coin"), "content/coin"),
            (at("diamond/count"), "content/diamond/count"),
            (at("content"), "content"),              # a full path wins over the deeper "content" nodes' tails
            (at("content/title"), "content/title"),
            (at("."), "."),
            ([at("coin"), "kept/as/is"], ["content/coin", "kept/as/is"]),
        ]
        for value, expected in cases:
            with self.subTest(expected=expected):
                panel = resolve_nodes(tree({"node": value}))
                self.assertEqual(panel["components"][0]["node"], expected)
                self.assertEqual(panel["children"][1]["components"][0]["title"], "title")  # from the card itself

    def test_a_name_matching_no_node_or_several_stops_the_script_naming_the_panel(self):
        for tail, count in (("count", 2), ("nope", 0)):
            with self.subTest(tail=tail):
                with self.assertRaisesRegex(ValueError, "Panel: %d nodes match '%s'" % (count, tail)):
                    resolve_nodes(tree({"node": at(tail)}))


if __name__ == "__main__":
    unittest.main()
