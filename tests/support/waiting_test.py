"""The Python session tests' wait (waiting.py): the value it returns, what
it takes for "not yet", and that it gives up, raising with what it waited
for, once its time is up."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from waiting import WaitTimedOut, wait_for  # noqa: E402

# Short: a wait that gives up is what is tested, not how long it takes.
TIMEOUT = 0.3


def answers(*values):
    """A predicate answering the values in turn, then the last for ever; it
    raises an answer that is an exception."""
    calls = []

    def predicate():
        value = values[min(len(calls), len(values) - 1)]
        calls.append(value)
        if isinstance(value, Exception):
            raise value
        return value

    predicate.calls = calls
    return predicate


class WaitFor(unittest.TestCase):
    def test_returns_the_first_value_found(self):
        rows = [
            ("a value after None and False", (None, False, "Form1"), "Form1"),
            ("an empty list is there", (None, []), []),
            ("so is zero", (0,), 0),
            ("a retried exception is not yet", (LookupError("gone"), "Form1"), "Form1"),
        ]
        for name, values, found in rows:
            with self.subTest(name):
                predicate = answers(*values)
                self.assertEqual(wait_for("it", predicate, 10, retry_on=LookupError), found)
                self.assertEqual(len(predicate.calls), len(values))

    def test_gives_up_raising_with_what_it_waited_for(self):
        rows = [
            ("never true", answers(None)),
            ("never anything but false", answers(False)),
            ("never without a retried exception", answers(LookupError("gone"))),
        ]
        for name, predicate in rows:
            with self.subTest(name):
                with self.assertRaises(WaitTimedOut) as raised:
                    wait_for("the form", predicate, TIMEOUT, retry_on=LookupError)
                self.assertEqual(str(raised.exception),
                                 "gave up waiting for the form after %g s" % TIMEOUT)
                self.assertGreater(len(predicate.calls), 1, "tried again before giving up")

    def test_another_exception_goes_through_at_once(self):
        predicate = answers(ValueError("broken"), "Form1")
        with self.assertRaises(ValueError):
            wait_for("the form", predicate, 10, retry_on=LookupError)
        self.assertEqual(len(predicate.calls), 1)


if __name__ == "__main__":
    unittest.main()
