// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Ticks lines off on the phone and keeps the ticks in the page's storage, so
// that a reload, a closed browser or a phone short of memory loses none.
// Written by hand without a framework: a tick changes one attribute.
(function () {
  'use strict';

  var body = document.body;
  var listId = body.getAttribute('data-list-id');
  var storageKey = 'larderbox.ticks.' + listId;
  var states = { open: true, bought: true, missing: true };
  var lines = Array.prototype.slice.call(document.querySelectorAll('li.line'));
  var byKey = {};
  var listeners = [];
  var left = 0;
  var leftView = document.getElementById('left');

  // The page still works where storage is refused (a private window, say);
  // the ticks then last as long as the page.
  var saved = {};
  try {
    saved = JSON.parse(window.localStorage.getItem(storageKey) || '{}') || {};
  } catch (e) {
    saved = {};
  }

  function store() {
    try {
      window.localStorage.setItem(storageKey, JSON.stringify(saved));
    } catch (e) {
      // Full or refused: the ticks stay on the page.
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
    if (!line || !states[state] || line.getAttribute('data-state') === state)
      return false;
    paint(line, state);
    saved[key] = state;
    store();
    showLeft();
    for (var i = 0; i < listeners.length; ++i)
      listeners[i](key, state, fromPage);
    return true;
  }

  lines.forEach(function (line) {
    var key = line.getAttribute('data-key');
    byKey[key] = line;
    // The phone's own ticks win over the ones the page was made with.
    var state = line.getAttribute('data-state');
    if (Object.prototype.hasOwnProperty.call(saved, key) && states[saved[key]])
      state = saved[key];
    line.setAttribute('data-state', '');
    paint(line, state);
    // One tap ticks, the same tap undoes; "missing" likewise on its own button.
    line.querySelector('.tick').addEventListener('click', function () {
      setState(key, line.getAttribute('data-state') === 'bought' ? 'open' : 'bought', true);
    });
    line.querySelector('.miss').addEventListener('click', function () {
      setState(key, line.getAttribute('data-state') === 'missing' ? 'open' : 'missing', true);
    });
  });
  showLeft();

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

  var copyStatus = document.getElementById('copy-status');
  var resultView = document.getElementById('result');
  document.getElementById('copy').addEventListener('click', function () {
    var text = result();
    // The text is shown as well, to copy by hand where the clipboard is shut
    // to a page opened from a file.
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

  // For a page served to the phone: a few more lines may follow this script
  // and send the ticks home, or take the desktop's.
  window.shoppingPage = {
    listId: listId,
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
    result: result
  };
}());
