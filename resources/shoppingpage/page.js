// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Ticks lines off on the phone and keeps the ticks in the page's storage, so
// that a reload, a closed browser or a phone short of memory loses none.
// Written by hand without a framework: a tick changes one attribute.
//
// The script runs from the page's head: on a slow link the lines show long
// before the end of the page has arrived, and a tap on them then is taken
// at once and counted once the page is whole.
(function () {
  'use strict';

  var states = { open: true, bought: true, missing: true };
  var ready = false;
  var early = [];
  // The state each line was made with, for lines tapped before the page was
  // whole: the tap shows at once but counts only then.
  var madeWith = {};
  var whenReady = [];
  var listeners = [];
  var body = null;
  var listId = '';
  var storageKey = '';
  var lines = [];
  var byKey = {};
  var left = 0;
  var leftView = null;
  var saved = {};
  var storageWorks = true;

  // The state a tap on this button leads to: the same tap undoes.
  function tapped(line, button) {
    var to = button.classList.contains('miss') ? 'missing' : 'bought';
    return line.getAttribute('data-state') === to ? 'open' : to;
  }

  // One listener for every line, there from the first line on.
  document.addEventListener('click', function (event) {
    var button = event.target && event.target.closest ? event.target.closest('button.tick, button.miss') : null;
    var line = button ? button.closest('li.line') : null;
    if (!line)
      return;
    var key = line.getAttribute('data-key');
    var state = tapped(line, button);
    if (ready) {
      setState(key, state, true);
      return;
    }
    if (!Object.prototype.hasOwnProperty.call(madeWith, key))
      madeWith[key] = line.getAttribute('data-state');
    line.setAttribute('data-state', state);
    early.push([key, state]);
  });

  // Full or refused storage (a private window, say): the page still works,
  // but a tick lasts only as long as the page, and the page says so.
  function storageFailed() {
    if (!storageWorks || !body)
      return;
    storageWorks = false;
    var note = document.getElementById('storage');
    if (note) {
      note.textContent = body.getAttribute('data-storage-failed');
      note.hidden = false;
    }
  }

  function store() {
    try {
      window.localStorage.setItem(storageKey, JSON.stringify(saved));
    } catch (e) {
      storageFailed();
    }
  }

  function showLeft() {
    if (left > 0 || lines.length === 0)
      leftView.textContent = body.getAttribute('data-left').replace('%1', String(left));
    else
      leftView.textContent = body.getAttribute('data-done');
  }

  function paint(line, state) {
    var was = line.getAttribute('data-state');
    if (was === 'open') left -= 1;
    if (state === 'open') left += 1;
    line.setAttribute('data-state', state);
    line.querySelector('.tick').setAttribute('aria-pressed', String(state === 'bought'));
    line.querySelector('.miss').setAttribute('aria-pressed', String(state === 'missing'));
  }

  function setState(key, state, fromPage) {
    var line = byKey[key];
    if (!ready || !line || !states[state] || line.getAttribute('data-state') === state)
      return false;
    paint(line, state);
    saved[key] = state;
    store();
    showLeft();
    for (var i = 0; i < listeners.length; ++i)
      listeners[i](key, state, fromPage);
    return true;
  }

  function start() {
    body = document.body;
    listId = body.getAttribute('data-list-id');
    window.shoppingPage.listId = listId;
    storageKey = 'larderbox.ticks.' + listId;
    leftView = document.getElementById('left');
    lines = Array.prototype.slice.call(document.querySelectorAll('li.line'));
    try {
      saved = JSON.parse(window.localStorage.getItem(storageKey) || '{}') || {};
    } catch (e) {
      saved = {};
      storageFailed();
    }
    lines.forEach(function (line) {
      var key = line.getAttribute('data-key');
      byKey[key] = line;
      // The phone's own ticks win over the ones the page was made with.
      var state = Object.prototype.hasOwnProperty.call(madeWith, key) ? madeWith[key] : line.getAttribute('data-state');
      if (Object.prototype.hasOwnProperty.call(saved, key) && states[saved[key]])
        state = saved[key];
      line.setAttribute('data-state', '');
      paint(line, state);
    });
    ready = true;
    showLeft();
    whenReady.forEach(function (fn) { fn(); });
    // The taps made while the page came in, as if made now.
    early.forEach(function (tap) { setState(tap[0], tap[1], true); });
    early = [];

    var copyStatus = document.getElementById('copy-status');
    var resultView = document.getElementById('result');
    document.getElementById('copy').addEventListener('click', function () {
      var text = result();
      // The text is shown as well, to copy by hand where the clipboard is
      // shut to a page opened from a file.
      resultView.value = text;
      resultView.hidden = false;
      function byHand() {
        resultView.focus();
        resultView.select();
        var copied = false;
        try {
          copied = document.execCommand('copy');
        } catch (e) {
          copied = false;
        }
        copyStatus.textContent = body.getAttribute(copied ? 'data-copied' : 'data-copy-by-hand');
      }
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).then(function () {
          copyStatus.textContent = body.getAttribute('data-copied');
        }, byHand);
      } else {
        byHand();
      }
    });
  }

  // The list as Markdown task lines, for the way home through any messenger.
  function result() {
    var text = body.getAttribute('data-heading') + '\n';
    var sections = document.querySelectorAll('section.aisle');
    for (var s = 0; s < sections.length; ++s) {
      text += '\n' + sections[s].getAttribute('data-md') + '\n';
      var items = sections[s].querySelectorAll('li.line');
      for (var i = 0; i < items.length; ++i) {
        var state = items[i].getAttribute('data-state');
        var box = state === 'bought' ? 'x' : state === 'missing' ? '-' : ' ';
        text += '- [' + box + '] ' + items[i].getAttribute('data-md');
        if (state === 'missing')
          text += ' ' + body.getAttribute('data-missing-suffix');
        text += '\n';
      }
    }
    return text;
  }

  // For a page served to the phone: a few more lines may follow this script
  // and send the ticks home, or take the desktop's, once the page is whole.
  window.shoppingPage = {
    // fn() once the page is whole and its ticks are read; at once if it is.
    whenReady: function (fn) {
      if (ready)
        fn();
      else
        whenReady.push(fn);
    },
    // The page's list id, once the page is whole.
    listId: '',
    // Every line's key and state.
    states: function () {
      return lines.map(function (line) {
        return { key: line.getAttribute('data-key'), state: line.getAttribute('data-state') };
      });
    },
    // Sets a line's state as if tapped; false for an unknown line or state.
    setState: function (key, state) { return setState(key, state, false); },
    // fn(key, state, fromPage) after every change.
    onChange: function (fn) { listeners.push(fn); },
    // False once the browser has refused to keep a tick.
    storageWorks: function () { return storageWorks; },
    result: result
  };

  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', start);
  else
    start();
}());
