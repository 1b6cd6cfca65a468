"""The one way the Python session tests wait for a state of the programs they
drive: bounded in time, and saying what it waited for when it gives up."""

import time


class WaitTimedOut(Exception):
    """A wait gave up; the message names what it waited for and how long."""


def wait_for(what, predicate, timeout, retry_on=()):
    """Calls predicate every tenth of a second until it returns a value other
    than None or False, and returns that value. A value that is there but
    false (an empty list, an accessible object without children) counts as
    found. An exception of a type in retry_on means "not yet", as when
    objects come and go while a program starts; any other goes through at
    once. Raises WaitTimedOut after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            result = predicate()
        except retry_on:
            result = None
        if result is not None and result is not False:
            return result
        if time.monotonic() > deadline:
            raise WaitTimedOut("gave up waiting for %s after %g s" % (what, timeout))
        time.sleep(0.1)
